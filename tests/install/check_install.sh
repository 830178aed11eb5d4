#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what lands where, then that the installed
# program finds its data there.
# Usage: check_install.sh BUILD_DIR PROBE VERSION   (PROBE: the install_probe test program)
set -euo pipefail
build=$1 probe=$2 version=$3
prefix=$(mktemp -d)
pid=
trap '[[ -n $pid ]] && kill "$pid" 2>/dev/null; rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null
share=$prefix/share data=$prefix/share/pikotto

# Only the program in bin/, and in lib/pikotto/ its audio module, where the program looks for it, with
# the synthesizer beside it; tools, tests and benchmarks are not installed anywhere.
[[ $(ls "$prefix") == $'bin\nlib\nshare' ]] || fail "top level holds: $(ls "$prefix" | tr '\n' ' ')"
[[ $(ls "$prefix/bin") == pikotto ]] || fail "bin/ holds: $(ls "$prefix/bin" | tr '\n' ' ')"
libs=$(cd "$prefix/lib" && find . -type f | sort)
[[ $libs == $'./pikotto/pikotto-audio.so\n./pikotto/pikotto-synth' ]] || fail "lib/ holds: $libs"
[[ -x $prefix/lib/pikotto/pikotto-synth ]] || fail "pikotto-synth is not executable"
[[ -x $prefix/bin/pikotto ]] || fail "pikotto is not executable"

tunes=(Pyramid Gap Couple Ginrami Puzzle Fifteen Crondike Cribage SetParent PyramidF PyramidE GapE CoupleE
       PuzzleE FifteenE CrondikeE GinramiE GinramiB CribageE CribageB)
for name in "${tunes[@]}"; do [[ -s $data/$name.mid ]] || fail "tune $name.mid missing"; done
for name in Click knock pass; do [[ -s $data/$name.wav ]] || fail "effect $name.wav missing"; done
[[ $(find "$data" -maxdepth 1 -type f | wc -l) == 23 ]] || fail "share/pikotto holds more than the 20 tunes and 3 effects"
[[ -s $data/Pikotto.help/index.html && -s $data/Pikotto.help/contexts.txt ]] || fail "help missing"

for size in 16 24 32 48 64 128 256; do
  icon=$share/icons/hicolor/${size}x$size/apps/pikotto.png
  [[ -s $icon ]] || fail "icon $size missing"
  file -b "$icon" | grep -q "PNG image data, $size x $size," || fail "icon $size is $(file -b "$icon")"
done
[[ -s $share/man/man6/pikotto.6.gz ]] || fail "manual page missing"
[[ -s $share/doc/pikotto/LICENSE ]] || fail "licence missing"

desktop=$share/applications/pikotto.desktop metainfo=$share/metainfo/org.tamaq.pikotto.metainfo.xml
out=$(desktop-file-validate "$desktop" 2>&1) && [[ -z $out ]] || fail "desktop-file-validate: $out"
out=$(appstreamcli validate --pedantic --no-net "$metainfo" 2>&1) || fail "appstreamcli: $out"
! grep -q '^[EWIP]:' <<<"$out" || fail "appstreamcli: $out"
grep -q "<release version=\"$version\"" "$metainfo" || fail "metainfo has no release entry for $version"

# The installed program itself: an older version's settings file in its program directory is moved
# into the user's settings at start (Form_Left 0x20 becomes 32) and removed, so it looked in share/pikotto.
export XDG_CONFIG_HOME=$prefix/config HOME=$prefix QT_QPA_PLATFORM=offscreen PIKOTTO_AUDIO=null
printf '[Pikotto]\r\nForm_Left=0x20\r\n' >"$data/Pikotto.ini"
"$prefix/bin/pikotto" &
pid=$!
for _ in $(seq 100); do
  [[ -e $data/Pikotto.ini ]] || break
  kill -0 "$pid" 2>/dev/null || fail "pikotto ended at start"
  sleep 0.1
done
[[ ! -e $data/Pikotto.ini ]] || fail "the installed program did not migrate share/pikotto/Pikotto.ini"
grep -qx 'Form_Left=32' "$XDG_CONFIG_HOME/Tamaq/Pikotto.conf" || fail "migrated settings: $(cat "$XDG_CONFIG_HOME/Tamaq/Pikotto.conf")"
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=

# The launcher's own start-up, from a test program placed beside the installed one.
cp "$probe" "$prefix/bin/"
"$prefix/bin/$(basename "$probe")"
echo "installed layout and data folder: ok"
