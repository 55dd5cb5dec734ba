#!/usr/bin/env bash
# Builds everything and runs every test: the full suite (GL tests under Xvfb when there is
# no display), the threaded sound tests again under ThreadSanitizer, the whole suite again
# under AddressSanitizer and UndefinedBehaviorSanitizer, each fuzz target for a fixed number
# of inputs, and a two-minute soak of the game.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh

jobs="$(nproc)"
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build-test -j"$jobs"

source tools/xvfb.sh
cleanup() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true; }
trap cleanup EXIT
ensure_display 90 120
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
# Memory errors and undefined behaviour anywhere in the suite, the game's own runs included.
# Leaks inside system libraries are suppressed by name (tools/lsan-suppressions.txt); the
# GL driver stays loaded until the leak check so that its frames have names.
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DSALTMARROW_ASAN=ON -DSALTMARROW_BENCH=OFF >/dev/null
cmake --build build-asan -j"$jobs"
export LSAN_OPTIONS="suppressions=$PWD/tools/lsan-suppressions.txt:print_suppressions=0"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
(cd build-asan && ctest --output-on-failure -j"$jobs") || status=1

# Whatever reads outside input, fed what the fuzzers make of the committed seeds.
tools/fuzz.sh -runs="${FUZZ_RUNS:-20000}" || status=1

# The real game under seeded key mashing, on the sanitizer build.
SOAK_BUILD=build-asan tools/soak.sh "${SOAK_MINUTES:-2}" "${SOAK_SEED:-1}" || status=1
exit $status
