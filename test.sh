#!/usr/bin/env bash
# Installs what is missing, builds and runs the test suite headless, as many tests at once as there
# are cores to run them on. Arguments after --sanitize go to ctest.
#   ./test.sh              into build/
#   ./test.sh --sanitize   into build-sanitize/, with AddressSanitizer and UndefinedBehaviorSanitizer (no benchmarks)
#   ./test.sh -R Gap       only the tests whose names match
# PIKOTTO_WERROR=ON makes every warning of our own code an error (as .ci/run does).
set -euo pipefail
top=$(cd "$(dirname "$0")" && pwd)
build=build; extra=(-DPIKOTTO_BENCHMARKS=ON)
if [[ ${1:-} == --sanitize ]]; then
  shift
  build=build-sanitize; extra=(-DPIKOTTO_SANITIZE=ON -DPIKOTTO_BENCHMARKS=OFF) # benchmarks are timed, not checked
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  export LSAN_OPTIONS=suppressions=$top/tests/lsan.supp # system libraries only
fi
"$top/scripts/setup.sh" --dev "$build" -DBUILD_TESTING=ON -DPIKOTTO_WERROR="${PIKOTTO_WERROR:-OFF}" "${extra[@]}"
# Counted before OMP_NUM_THREADS=1, which nproc obeys; the cores a taskset leaves are what it counts.
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen OMP_NUM_THREADS=1
cd "$top/$build"
ctest --output-on-failure --no-tests=error -j"$jobs" --timeout 300 "$@"
