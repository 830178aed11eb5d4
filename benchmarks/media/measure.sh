#!/usr/bin/env bash
# The program's costs at rest (ProgramBenchmark.cpp), on cores kept free of other work (CORES, default
# 0,1): first the time from 開始 to the painted deal with the SoundFont out of the page cache, then CPU
# per 10 s of the quiet states and the finales, then the resident memory after every game, ROUNDS times
# (default 3) for its median, and with Pyramid's tune looping once rendered (with the libraries mapped). PIKOTTO_SOUNDFONT chooses the SoundFont as for the program; CPU=0 leaves
# out the processor times.
#   benchmarks/media/measure.sh BUILD_DIR
set -euo pipefail
build=${1:?build directory}; cores=${CORES:-0,1}; rounds=${ROUNDS:-3}
font=$(readlink -f "${PIKOTTO_SOUNDFONT:-/usr/share/sounds/sf2/default-GM.sf2}")
run() { taskset -c "$cores" "$build"/bench_program --benchmark_filter="$1" 2>/dev/null | grep '^BM_'; }
echo "load before: $(cat /proc/loadavg)   SoundFont: $font ($(du -h "$font" | cut -f1))"
# Drops the file from the page cache (count=0: the whole file).
dd if="$font" iflag=nocache count=0 status=none
echo "in the page cache before the first start: $(fincore --noheadings --output RES "$font")"
run FirstStart
[[ ${CPU:-1} == 0 ]] || run 'Idle|Finale'
memory=$(for ((round = 0; round < rounds; ++round)); do run Memory; done)
echo "$memory"
sed -n 's/.*rss_MB=\([0-9.]*\).*/\1/p' <<<"$memory" | sort -g |
  awk '{a[NR] = $1} END {printf "resident memory after every game: median %.1f MB (range %.1f-%.1f, %d runs)\n", a[int((NR + 1) / 2)], a[1], a[NR], NR}'
run TuneLooping
echo "load after: $(cat /proc/loadavg)"
