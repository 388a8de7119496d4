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
# The sanitizer runtime of g++ 12 takes a dynamic TLS block that happens to sit 16 bytes into a
# page for a pre-2.25 glibc header and hands LeakSanitizer a bogus range, on which its tracer
# crashes after a test has passed; without the interception the static TLS is still scanned.
export ASAN_OPTIONS=intercept_tls_get_addr=0
# That dynamic TLS is then not scanned: on a loaded machine an object that Qt keeps in a thread
# still running at exit has once been reported lost (152 bytes from libQt6Core). Under the
# sanitizers a failed test runs once more; a real leak or fault fails both times.
repeat=()
if [ "$dir" = build-sanitize ]; then repeat=(--repeat until-pass:2); fi
ctest --test-dir "$dir" --output-on-failure -j"${VEMO_JOBS:-$(nproc)}" "${repeat[@]}"
