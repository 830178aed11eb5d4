#!/usr/bin/env bash
# Installs what is missing for the program alone, builds it into build/ (no tests) and starts the launcher.
set -euo pipefail
top=$(cd "$(dirname "$0")" && pwd)
"$top/scripts/setup.sh" build -DBUILD_TESTING=OFF -DPIKOTTO_BENCHMARKS=OFF
exec "$top/build/pikotto" "$@"
