#!/usr/bin/env bash
# Tries the package on a clean Debian 12 with none of the build packages: a minimal system made by
# debootstrap in ROOT (kept for the next try), the package put in with dpkg -i and apt-get -f install,
# then pikotto started there on the X display $DISPLAY. SDL's disk driver stands in for a sound card:
# what the program plays goes to ROOT/tmp/audio.raw (16-bit samples), so a tune can be seen playing.
# Usage, as root: packaging/try-in-debian.sh DEB [ROOT]      (ROOT: /tmp/pikotto-debian12)
set -euo pipefail
deb=$(realpath "$1") root=${2:-/tmp/pikotto-debian12}
: "${DISPLAY:?needs an X display, e.g. from xdesk}"

if [[ ! -x $root/usr/bin/apt-get ]]; then
  # The same Debian archive this machine installs from.
  mirror=$(awk '/^URIs:/ {print $2; exit}' /etc/apt/sources.list.d/debian.sources 2>/dev/null ||
           awk '$1 == "deb" {print $2; exit}' /etc/apt/sources.list)
  debootstrap --variant=minbase bookworm "$root" "$mirror"
fi
mount -t proc proc "$root/proc"
mount --bind /dev "$root/dev"
mkdir -p "$root/tmp/.X11-unix" && mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
trap 'umount "$root/tmp/.X11-unix" "$root/dev" "$root/proc"' EXIT
cp /etc/resolv.conf "$root/etc/resolv.conf"

cp "$deb" "$root/tmp/"
chroot "$root" dpkg -i "/tmp/$(basename "$deb")" || true # stops at the missing dependencies
chroot "$root" apt-get update
chroot "$root" env DEBIAN_FRONTEND=noninteractive apt-get -f install -y
chroot "$root" dpkg -s pikotto | grep -x 'Status: install ok installed'
chroot "$root" env -i PATH=/usr/bin:/bin HOME=/root DISPLAY="$DISPLAY" \
  SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/tmp/audio.raw pikotto
