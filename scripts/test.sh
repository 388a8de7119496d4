#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (with --sanitize: under ASan and UBSan).
# VEMO_JOBS sets the parallel jobs (default: all cores).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --test
dir=build
flags=(--tests)
if [ "${1:-}" = "--sanitize" ]; then
  dir=build-sanitize
  flags+=(--sanitize)
fi
bash scripts/build.sh "${flags[@]}"
export QT_QPA_PLATFORM=offscreen
export UBSAN_OPTIONS=print_stacktrace=1
ctest --test-dir "$dir" --output-on-failure -j"${VEMO_JOBS:-$(nproc)}"
