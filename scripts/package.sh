#!/usr/bin/env bash
# Builds the program alone (no tests, no benchmarks) into build-package/ and makes the Debian package
# there: build-package/pikotto_<version>_amd64.deb.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh" build-package -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DPIKOTTO_BENCHMARKS=OFF "$@"
cd "$top/build-package"
cpack -G DEB
ls "$PWD"/pikotto_*_amd64.deb
