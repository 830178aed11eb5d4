#!/usr/bin/env bash
# Tries the package on a clean Debian 12 with none of the build packages: a minimal system made once by
# debootstrap in BASE and kept untouched for the next try, copied afresh to BASE-try for every try; the
# package installed there by apt as a user would (with what it depends on and recommends), then
# pikotto started on the X display $DISPLAY. SDL's disk driver stands in for a sound card: what the
# program plays goes to BASE-try/tmp/audio.raw (16-bit samples), so a tune can be seen playing.
# With --wayland the program runs on Wayland instead: in a weston window on that X display, weston put
# into the copy for the try (the package itself only recommends Qt's Wayland plugin).
# Usage, as root: packaging/try-in-debian.sh [--wayland] DEB [BASE]      (BASE: /tmp/pikotto-debian12)
set -euo pipefail
wayland=false
[[ ${1:-} == --wayland ]] && { wayland=true; shift; }
deb=$(realpath "$1") base=${2:-/tmp/pikotto-debian12}
root=$base-try
: "${DISPLAY:?needs an X display, e.g. from xdesk}"

if [[ ! -x $base/usr/bin/apt-get ]]; then
  # The same Debian archive this machine installs from.
  mirror=$(awk '/^URIs:/ {print $2; exit}' /etc/apt/sources.list.d/debian.sources 2>/dev/null ||
           awk '$1 == "deb" {print $2; exit}' /etc/apt/sources.list)
  debootstrap --variant=minbase bookworm "$base" "$mirror"
fi
# Never remove a copy that still has the host's /dev mounted in it.
! grep -q " $root/" /proc/mounts || { echo "$root still has file systems mounted" >&2; exit 1; }
rm -rf "$root"
cp -a "$base" "$root"

mount -t proc proc "$root/proc"
mount --bind /dev "$root/dev"
mount --bind /dev/pts "$root/dev/pts"
mkdir -p "$root/tmp/.X11-unix" && mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
compositor=
trap '[[ -n $compositor ]] && kill "$compositor"; umount "$root/tmp/.X11-unix" "$root/dev/pts" "$root/dev" "$root/proc"' EXIT
cp /etc/resolv.conf "$root/etc/resolv.conf"

cp "$deb" "$root/tmp/"
chroot "$root" apt-get update
chroot "$root" env DEBIAN_FRONTEND=noninteractive apt-get install -y "/tmp/$(basename "$deb")"
chroot "$root" dpkg -s pikotto | grep -x 'Status: install ok installed'

# A user's search path on Debian, which holds /usr/games.
session=(env -i PATH=/usr/local/bin:/usr/bin:/bin:/usr/games HOME=/root
         SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/tmp/audio.raw)
chroot "$root" "${session[@]}" pikotto --version
if $wayland; then
  chroot "$root" env DEBIAN_FRONTEND=noninteractive apt-get install -y weston
  install -d -m 700 "$root/tmp/xdg"
  session+=(XDG_RUNTIME_DIR=/tmp/xdg WAYLAND_DISPLAY=wayland-pikotto QT_QPA_PLATFORM=wayland)
  chroot "$root" "${session[@]}" DISPLAY="$DISPLAY" \
    weston --backend=x11-backend.so --use-pixman --width=1024 --height=768 --socket=wayland-pikotto &
  compositor=$!
  for _ in $(seq 50); do [[ -S $root/tmp/xdg/wayland-pikotto ]] && break; sleep 0.2; done
  chroot "$root" "${session[@]}" pikotto
else
  chroot "$root" "${session[@]}" DISPLAY="$DISPLAY" pikotto
fi
