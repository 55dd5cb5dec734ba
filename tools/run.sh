#!/usr/bin/env bash
# Builds the game and starts it in a window. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSALTMARROW_TESTS=OFF -DSALTMARROW_BENCH=OFF >/dev/null
cmake --build build -j"$(nproc)" --target Saltmarrow
if [ $# -eq 0 ]; then set -- --window; fi
exec build/Saltmarrow "$@"
