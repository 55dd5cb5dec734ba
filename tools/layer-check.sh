#!/usr/bin/env bash
# Proves the engine's layering: each engine library, built alone as a shared library that
# may leave nothing undefined, links against only the libraries its row in
# engine/CMakeLists.txt names. Builds nothing else (build-layers/, Debug, no tests).
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/ccache-env.sh
cmake -S . -B build-layers -DCMAKE_BUILD_TYPE=Debug -DSALTMARROW_LAYER_CHECK=ON \
  -DSALTMARROW_TESTS=OFF -DSALTMARROW_BENCH=OFF >/dev/null
cmake --build build-layers -j2 --target engine_layer_check
