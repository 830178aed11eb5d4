#!/usr/bin/env bash
# Builds the program alone (no tests, no benchmarks) as Debian builds a package, into build-package/:
# Debian's layout for a game and its hardening flags (fortify, stack protector, relro, bindnow, PIE),
# then makes the Debian package there and prints its path last.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
flag() { DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1"; }
# Build type None: the flags are Debian's alone. CMake reads no CPPFLAGS, so they join the compiler's.
"$top/scripts/setup.sh" --dev build-package -DCMAKE_BUILD_TYPE=None -DBUILD_TESTING=OFF -DPIKOTTO_BENCHMARKS=OFF \
  -DPIKOTTO_DEBIAN_LAYOUT=ON -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_CXX_FLAGS="$(flag CXXFLAGS) $(flag CPPFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(flag LDFLAGS)" -DCMAKE_MODULE_LINKER_FLAGS="$(flag LDFLAGS)" "$@"
cd "$top/build-package"
cpack -G DEB >&2
ls "$PWD"/pikotto_*_amd64.deb
