#!/usr/bin/env bash
# The real fuzzers (libFuzzer, with AddressSanitizer and UndefinedBehaviorSanitizer) for the readers of
# outside files, built with clang into build-fuzz/, each run for a while from its seed corpus.
#   tools/fuzz/run.sh [SECONDS_PER_TARGET] [TARGET...]      targets: ini midi wave (default: all, 60 s)
# Needs clang and libclang-rt-14-dev; new findings land in build-fuzz/findings/<target>/.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${1:-60}; shift || true
targets=("${@:-ini}"); [[ $# -gt 0 ]] || targets=(ini midi wave)
# The audio plug-in is linked against the shared sanitizer runtime; no fuzzer loads it.
cmake -S "$top" -B "$top/build-fuzz" -DCMAKE_CXX_COMPILER=clang++ -DPIKOTTO_SANITIZE=ON -DPIKOTTO_BENCHMARKS=OFF \
  -DCMAKE_MODULE_LINKER_FLAGS=-shared-libasan >/dev/null
cmake --build "$top/build-fuzz" -j"$(( $(nproc) < 8 ? $(nproc) : 8 ))" --target "${targets[@]/#/fuzz_}"
for target in "${targets[@]}"; do
  findings="$top/build-fuzz/findings/$target"
  mkdir -p "$findings/corpus"
  "$top/build-fuzz/fuzz_$target" -max_total_time="$seconds" -artifact_prefix="$findings/" \
    "$findings/corpus" "$top/tests/fuzz/corpus/$target"
done
