#!/usr/bin/env bash
# Builds and runs the main program; arguments go to it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)" --target pelorin
exec build/default/app/pelorin "$@"
