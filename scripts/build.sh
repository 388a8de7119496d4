#!/usr/bin/env bash
# Configures and builds into build/ (or build-sanitize/ with --sanitize).
#   build.sh [--sanitize] [--tests] [TARGET ...]
# --tests requires the tests (GoogleTest); without it they are built when GoogleTest is found.
# TARGETs limit the build (default: everything). VEMO_JOBS sets the parallel jobs (default: all cores).
set -euo pipefail
cd "$(dirname "$0")/.."

dir=build
flags=()
targets=()
for arg in "$@"; do
  case "$arg" in
    --sanitize) dir=build-sanitize; flags+=(-DVEMO_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug) ;;
    --tests) flags+=(-DVEMO_TESTS=ON) ;;
    *) targets+=(--target "$arg") ;;
  esac
done
cmake -S . -B "$dir" -G Ninja "${flags[@]}" > "$dir.configure.log" 2>&1 || { cat "$dir.configure.log"; exit 1; }
cmake --build "$dir" -j"${VEMO_JOBS:-$(nproc)}" "${targets[@]}"
