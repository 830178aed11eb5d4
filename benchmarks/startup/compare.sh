#!/usr/bin/env bash
# Starts the bare window, the bare window with the Japanese font and the launcher in turn, round after
# round, under the current X server, so that a slow spell of the machine hits all three alike; each
# round starts with another of them. Prints per program the median time from exec to the first finished
# paint and the median resident memory once settled, then the median of the rounds' ratios launcher ÷
# bare window with their spread. For steady figures pin it: taskset -c 0,1 compare.sh BUILD_DIR.
#   benchmarks/startup/compare.sh BUILD_DIR [ROUNDS]
set -euo pipefail
build=${1:?build directory}; rounds=${2:-21}
export XDG_CONFIG_HOME=$(mktemp -d) PIKOTTO_AUDIO=${PIKOTTO_AUDIO:-device}
trap 'rm -rf "$XDG_CONFIG_HOME"' EXIT
programs=("startup_bare" "startup_bare --japanese" "startup_launcher")
measure() { # prints: microseconds to the first paint, resident kB
  local start out
  start=$(date +%s%N)
  out=$("$build"/$1)
  echo "$(( ($(awk '/painted_ns/ {print $2}' <<<"$out") - start) / 1000 )) $(awk '/rss_kb/ {print $2}' <<<"$out")"
}
quantile() { sort -g | awk -v q="$1" '{a[NR]=$1} END {i=int(q*(NR-1)+0.5)+1; print a[i]}'; }
declare -A times rss
ratios=(); fontRatios=()
for ((round = 0; round < rounds; ++round)); do
  declare -A now=()
  for ((k = 0; k < ${#programs[@]}; ++k)); do
    program=${programs[(round + k) % ${#programs[@]}]}
    read -r us kb < <(measure "$program")
    times[$program]+="$us "; rss[$program]+="$kb "
    now[$program]=$us
  done
  ratios+=("$(awk -v a="${now[startup_launcher]}" -v b="${now[startup_bare]}" 'BEGIN {printf "%.3f", a / b}')")
  fontRatios+=("$(awk -v a="${now[startup_launcher]}" -v b="${now[startup_bare --japanese]}" 'BEGIN {printf "%.3f", a / b}')")
done
for program in "${programs[@]}"; do
  printf '%-26s start %7s us   rss %7s kB\n' "$program" \
    "$(tr ' ' '\n' <<<"${times[$program]}" | grep . | quantile 0.5)" \
    "$(tr ' ' '\n' <<<"${rss[$program]}" | grep . | quantile 0.5)"
done
spread() { # NAME RATIO...
  local name=$1 sorted; shift
  sorted=$(printf '%s\n' "$@")
  printf 'launcher / %s: median %s, quartiles %s-%s, range %s-%s over %d rounds\n' "$name" \
    "$(quantile 0.5 <<<"$sorted")" "$(quantile 0.25 <<<"$sorted")" "$(quantile 0.75 <<<"$sorted")" \
    "$(quantile 0 <<<"$sorted")" "$(quantile 1 <<<"$sorted")" "$rounds"
}
spread 'bare window' "${ratios[@]}"
# What is left once the Japanese font, which the launcher must show, is paid on both sides.
spread 'bare window with the Japanese font' "${fontRatios[@]}"
