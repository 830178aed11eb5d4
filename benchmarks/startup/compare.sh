#!/usr/bin/env bash
# Starts the bare window and the launcher alternately under the current X server and prints the median
# time from exec to the first finished paint, and the resident memory once settled.
#   benchmarks/startup/compare.sh BUILD_DIR [RUNS]
set -euo pipefail
build=${1:?build directory}; runs=${2:-11}
export XDG_CONFIG_HOME=$(mktemp -d) PIKOTTO_AUDIO=null
measure() {
  local start out
  start=$(date +%s%N)
  out=$("$build/$1" ${2:-})
  echo "$(( ($(awk '/painted_ns/ {print $2}' <<<"$out") - start) / 1000 )) $(awk '/rss_kb/ {print $2}' <<<"$out")"
}
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
for run in startup_bare "startup_bare --japanese" startup_launcher; do
  results=$(for _ in $(seq "$runs"); do measure $run; done)
  printf '%-28s start %6s us   rss %6s kB\n' "$run" \
    "$(cut -d' ' -f1 <<<"$results" | median)" "$(cut -d' ' -f2 <<<"$results" | median)"
done
