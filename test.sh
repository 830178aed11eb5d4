#!/usr/bin/env bash
# Installs what is missing, builds and runs the whole test suite headless.
#   ./test.sh              into build/
#   ./test.sh --sanitize   into build-sanitize/, with AddressSanitizer and UndefinedBehaviorSanitizer (no benchmarks)
set -euo pipefail
top=$(cd "$(dirname "$0")" && pwd)
build=build; extra=()
if [[ ${1:-} == --sanitize ]]; then
  build=build-sanitize; extra=(-DPIKOTTO_SANITIZE=ON -DPIKOTTO_BENCHMARKS=OFF) # benchmarks are timed, not checked
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  export LSAN_OPTIONS=suppressions=$top/tests/lsan.supp # system libraries only
fi
"$top/scripts/setup.sh" "$build" "${extra[@]}"
export QT_QPA_PLATFORM=offscreen OMP_NUM_THREADS=1
cd "$top/$build"
ctest --output-on-failure -j"$(nproc)" --timeout 300
