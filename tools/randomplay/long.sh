#!/usr/bin/env bash
# The long form of the random play: the sanitizer build with leak detection on, a million events across
# the eight games in parallel processes of one seed each; prints each process's figures and the total.
# Then the ends from outside: runs through the real audio module (SDL's dummy driver), each ended by
# SIGTERM or SIGINT at a random moment, which must end within 2 s, by the program's own exit, and leave
# no process of its session behind.
#   tools/randomplay/long.sh [EVENTS=1000000] [PROCESSES=one per core] [SIGNALLED_RUNS=PROCESSES * 8]
# Runs on the platform of QT_QPA_PLATFORM (offscreen when unset); inside an X desktop, on xcb.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
events=${1:-1000000}
processes=${2:-$(nproc)}
signalled_runs=${3:-$((processes * 8))}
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

# One run ended from outside: prints "<events> <signal> <ms to the end> <exit code> <processes left>
# <sanitizer reports>". The signal comes once start-up is over, after 1 to 6 s.
signalled_run() {
  local seed=$1 log=$2 signal pid start ms rc left
  signal=$( ((RANDOM % 2)) && echo TERM || echo INT)
  # A session of its own, so whatever it started can be found; INT at its default, as in a terminal.
  setsid env --default-signal=INT,QUIT SDL_AUDIODRIVER=dummy \
    "$build/randomplay" --events 1000000000 --seed "$seed" --game $((seed % games)) --audio >"$log" 2>&1 &
  pid=$!
  sleep "$((1 + RANDOM % 5)).$((RANDOM % 10))"
  kill -s "$signal" "$pid"
  start=$EPOCHREALTIME
  # Ended when no process of its session is left (the program may have started helpers); a zombie
  # waits only for this script.
  while (ps -o stat= -s "$pid" || true) | grep -qv '^Z'; do
    ms=$(((${EPOCHREALTIME/./} - ${start/./}) / 1000))
    ((ms > 5000)) && break
    sleep 0.02
  done
  ms=$(((${EPOCHREALTIME/./} - ${start/./}) / 1000))
  left=$( (ps -o pid=,stat= -s "$pid" || true) | awk -v main="$pid" '$1 != main && $2 !~ /^Z/' | wc -l)
  (ps -o pid= -s "$pid" || true) | xargs -r kill -s KILL
  rc=0; wait "$pid" || rc=$?
  echo "$(sed -n 's/^total: \([0-9]*\) events.*/\1/p' "$log") $signal $ms $rc $left" \
    "$(grep -cE 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$log" || true)"
}
start=$SECONDS
for ((worker = 0; worker < processes; ++worker)); do
  for ((run = worker; run < signalled_runs; run += processes)); do
    signalled_run "$((1000 + run))" "$logs/signalled-$run.log"
  done >"$logs/worker-$worker" &
done
wait
signal_events=0 signals=0 hangs=0 unclean=0 leftover=0 slowest=0
while read -r n signal ms rc left reports; do
  signals=$((signals + 1)) signal_events=$((signal_events + ${n:-0}))
  ((ms > slowest)) && slowest=$ms
  ((ms > 2000)) && hangs=$((hangs + 1))
  # The program's own end prints the figures and exits with 0.
  [[ $rc -ne 0 || -z $n ]] && unclean=$((unclean + 1))
  leftover=$((leftover + left)) sanitizer=$((sanitizer + reports))
done < <(cat "$logs"/worker-*)
echo "ended from outside: $signals signals (TERM, INT) after $signal_events events with audio, $((SECONDS - start)) s," \
  "$hangs hangs (over 2 s), slowest end $slowest ms, $unclean unclean ends, $leftover processes left," \
  "$sanitizer sanitizer reports in all"

if ((crashes + sanitizer + invariants + hangs + unclean + leftover)); then
  echo "logs in $logs"
  exit 1
fi
rm -r "$logs"
