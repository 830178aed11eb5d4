#!/usr/bin/env bash
# The long form of the random play: the sanitizer build with leak detection on, a million events across
# the eight games in parallel processes of one seed each; prints each process's figures and the total.
#   tools/randomplay/long.sh [EVENTS=1000000] [PROCESSES=one per core]
# Runs on the platform of QT_QPA_PLATFORM (offscreen when unset); inside an X desktop, on xcb.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
events=${1:-1000000}
processes=${2:-$(nproc)}
build=$top/build-sanitize
if [[ ! -f $build/CMakeCache.txt ]]; then
  cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPIKOTTO_SANITIZE=ON -DPIKOTTO_BENCHMARKS=OFF
fi
cmake --build "$build" -j8 --target randomplay >/dev/null

games=8
per_game=$(((events + games * processes - 1) / (games * processes)))
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS=suppressions=$top/tests/lsan.supp
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} OMP_NUM_THREADS=1

logs=$(mktemp -d)
start=$SECONDS
pids=()
for ((seed = 1; seed <= processes; ++seed)); do
  "$build/randomplay" --events "$per_game" --seed "$seed" >"$logs/$seed.log" 2>&1 &
  pids+=($!)
done
crashes=0 sanitizer=0 invariants=0 total=0
for ((i = 0; i < processes; ++i)); do
  seed=$((i + 1)) log=$logs/$((i + 1)).log
  rc=0; wait "${pids[$i]}" || rc=$?
  reports=$(grep -cE 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$log" || true)
  failed=$(grep -c 'FAILED$' "$log" || true)
  line=$(grep '^total:' "$log" || echo "total: no summary")
  sanitizer=$((sanitizer + reports)) invariants=$((invariants + failed))
  # A process ends with 0, or 1 for an invariant failure it reported; anything else is a crash.
  if [[ $rc -ne 0 && ! ($rc -eq 1 && $failed -gt 0 && $reports -eq 0) ]]; then crashes=$((crashes + 1)); fi
  n=$(sed -n 's/^total: \([0-9]*\) events.*/\1/p' <<<"$line"); total=$((total + ${n:-0}))
  echo "seed $seed: exit $rc, $line"
done
echo "long form: $total events, $games games, seeds 1-$processes, $((SECONDS - start)) s," \
  "$crashes crashes, $sanitizer sanitizer reports, $invariants invariant failures"
if ((crashes + sanitizer + invariants)); then
  echo "logs in $logs"
  exit 1
fi
rm -r "$logs"
