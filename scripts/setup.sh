#!/usr/bin/env bash
# Installs the Debian packages that are missing (scripts/packages.sh), then configures and builds.
# Usage: scripts/setup.sh [--dev] BUILD_DIR [extra cmake arguments]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
dev=(); [[ $1 == --dev ]] && { dev=(--dev); shift; }
build=$1; shift
"$top/scripts/packages.sh" "${dev[@]}"
cmake -S "$top" -B "$top/$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
cmake --build "$top/$build" -j"$(nproc)"
