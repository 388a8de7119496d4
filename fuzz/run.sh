#!/usr/bin/env bash
# Builds the town database loader's fuzz target with clang, replays the regression inputs in
# fuzz/regressions, then fuzzes from the seeds in fuzz/corpus for a bounded time.
#   fuzz/run.sh [SECONDS]        (default 60; VEMO_FUZZ_BUILD chooses the build folder, default build-fuzz/)
# An input that makes the loader fail is written to fuzz/regressions/: keep it there.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
seconds=${1:-60}
build=${VEMO_FUZZ_BUILD:-$here/../build-fuzz}

if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: clang++ not found; the fuzz target is not built"
  exit 0
fi

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target fuzz_quakefortify
fuzzer="$build/fuzz_quakefortify"

regressions=("$here"/regressions/*)
if [ -e "${regressions[0]}" ]; then
  echo "fuzz: replaying ${#regressions[@]} regression inputs"
  "$fuzzer" "${regressions[@]}"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$here"/corpus/* "$work"/
echo "fuzz: running for ${seconds} s"
"$fuzzer" -max_total_time="$seconds" -max_len=8192 -print_final_stats=1 \
  -artifact_prefix="$here/regressions/" "$work"
