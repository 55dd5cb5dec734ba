#!/usr/bin/env bash
# Builds everything and runs every test: the full suite (GL tests under Xvfb when there is
# no display), then the threaded sound tests again under ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh

jobs="$(nproc)"
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build-test -j"$jobs"

xvfb_pid=""
cleanup() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true; }
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
  for n in $(seq 90 120); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || break
  done
  Xvfb ":$n" -screen 0 1920x1200x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  export DISPLAY=":$n"
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
fi
# Mesa's software renderer: the same pixels on every machine.
export LIBGL_ALWAYS_SOFTWARE=1

status=0
(cd build-test && ctest --output-on-failure -j"$jobs") || status=1

# The game as players install it: cmake --install and the Debian package.
tools/check-install.sh build-test || status=1

# The sounder shares its channels between three threads; check those hand-overs.
tsan_tests="$(cat tools/tsan-tests.txt 2>/dev/null || true)"
if [ -n "$tsan_tests" ]; then
  cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=Debug -DSALTMARROW_TSAN=ON -DSALTMARROW_BENCH=OFF >/dev/null
  cmake --build build-tsan -j"$jobs" --target $tsan_tests
  regex="^($(echo "$tsan_tests" | sed 's/_test//g' | tr ' ' '|'))\$"
  (cd build-tsan && TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
     ctest --output-on-failure -R "$regex") || status=1
fi
exit $status
