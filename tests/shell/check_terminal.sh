#!/usr/bin/env bash
# The program answers --help, --version and a wrong option on a terminal with no display at all, and
# its manual page names the same options and environment variables as its help.
# Usage: check_terminal.sh PIKOTTO VERSION MANPAGE
set -euo pipefail
program=$1 version=$2 manpage=$3
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# No DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM: reaching for a window system would end the program.
run() {
  status=0
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "$@" >"$out" 2>"$err" || status=$?
}

run --help
[[ $status == 0 ]] || fail "--help ended with $status: $(cat "$err")"
[[ ! -s $err ]] || fail "--help wrote to the error output: $(cat "$err")"
head -1 "$out" | grep -q '^Usage: .*pikotto \[options\]$' || fail "--help: $(head -1 "$out")"
help=$(cat "$out")

run --version
[[ $status == 0 && $(cat "$out") == "pikotto $version" && ! -s $err ]] || fail "--version: $status $(cat "$out" "$err")"

for wrong in --bogus pyramid; do
  run "$wrong"
  [[ $status == 2 ]] || fail "$wrong ended with $status"
  [[ ! -s $out && $(wc -l <"$err") == 1 ]] || fail "$wrong: $(cat "$out" "$err")"
done

# The same names in the help and in the manual page's OPTIONS and ENVIRONMENT.
names() { grep -oE -- '--[a-z]+|PIKOTTO_[A-Z_]+' | sort -u; }
from_help=$(names <<<"$help")
from_man=$(sed -e 's/\\-/-/g' "$manpage" | names)
[[ $from_help == "$from_man" ]] || fail "help and manual page differ: $(diff <(echo "$from_help") <(echo "$from_man"))"
[[ $(wc -l <<<"$from_help") == 7 ]] || fail "expected 2 options and 5 variables: $from_help"
echo "terminal answers: ok"
