#!/usr/bin/env bash
# Installs the Debian packages of packages.txt that are missing, with --dev those of packages-dev.txt too
# (with sudo when not run as root).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
lists=("$top/packages.txt")
[[ ${1:-} == --dev ]] && lists+=("$top/packages-dev.txt")
missing=()
while read -r pkg; do
  [[ -z $pkg || $pkg == \#* ]] && continue
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
done < <(cat "${lists[@]}")
if ((${#missing[@]})); then
  sudo=; [[ $(id -u) == 0 ]] || sudo=sudo
  echo "Installing: ${missing[*]}"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi
