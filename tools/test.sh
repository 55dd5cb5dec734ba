#!/usr/bin/env bash
# Builds everything and runs every test, then prints how long each stage took.
#   tools/test.sh          the full run (CI runs exactly this):
#     - the whole suite once, in the Debug build with AddressSanitizer and
#       UndefinedBehaviorSanitizer (build-asan/, the Debug GL_CHECK on as in any Debug build),
#       GL tests under Xvfb when there is no display;
#     - the game as players get it: a plain Debug build of the game and the benchmarks
#       (build-test/), installed and packed by tools/check-install.sh;
#     - the engine's layering, each library linked on its own (tools/layer-check.sh);
#     - the threaded sound tests again under ThreadSanitizer (build-tsan/);
#     - every fuzz target for FUZZ_RUNS inputs (default 20000) and, beside the fuzzers, a soak
#       of the game on the sanitizer build for SOAK_MINUTES (default 2) with SOAK_SEED.
#   tools/test.sh --quick  the suite in the sanitizer build alone: every test's checks.
# A failing stage fails the run, but the stages after it still run (a build that fails stops
# it). The long fuzz and soak runs are tools/fuzz.sh and tools/soak.sh (see the README).
set -euo pipefail
cd "$(dirname "$0")/.."
mode=full
case "${1:-}" in
  "") ;;
  --quick) mode=quick ;;
  *) echo "usage: tools/test.sh [--quick]" >&2; exit 2 ;;
esac

jobs="$(nproc)"
status=0
started=$SECONDS
timings=()
source tools/xvfb.sh
source tools/test-env.sh
source tools/ccache-env.sh
soak_pid=""
finish() {
  [ -n "$soak_pid" ] && kill "$soak_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  echo "== Stage times ($mode run)"
  printf '%s\n' "${timings[@]}"
  printf '%-36s %5d s\n' "total" $((SECONDS - started))
}
trap finish EXIT

# stage NAME COMMAND...: runs one stage and notes its time and result.
stage() {
  local name="$1" t0=$SECONDS result=ok
  shift
  echo "== $name"
  "$@" || { result=FAILED; status=1; }
  timings+=("$(printf '%-36s %5d s  %s' "$name" $((SECONDS - t0)) "$result")")
  [ "$result" = ok ]
}

build() { # build FOLDER [cmake options...] -- [targets...]
  local dir="$1" options=()
  shift
  while [ $# -gt 0 ] && [ "$1" != -- ]; do options+=("$1"); shift; done
  [ $# -gt 0 ] && shift
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Debug "${options[@]}" >/dev/null
  if [ $# -gt 0 ]; then
    cmake --build "$dir" -j"$jobs" --target "$@"
  else
    cmake --build "$dir" -j"$jobs"
  fi
}

stage "dependencies" tools/install-deps.sh || exit 1

# Memory errors and undefined behaviour anywhere in the suite, the game's own runs included.
# Leaks inside system libraries are suppressed by name (tools/lsan-suppressions.txt); the
# GL driver stays loaded until the leak check so that its frames have names.
stage "sanitizer build (build-asan)" build build-asan -DSALTMARROW_ASAN=ON -DSALTMARROW_BENCH=OFF || exit 1
ensure_display || exit 1
# Mesa's software renderer: the same pixels on every machine.
export LIBGL_ALWAYS_SOFTWARE=1
export LSAN_OPTIONS="suppressions=$PWD/tools/lsan-suppressions.txt:print_suppressions=0"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
suite() { (cd build-asan && ctest --output-on-failure -j"$jobs"); }
stage "suite, ASan+UBSan (ctest)" suite || true
[ "$mode" = quick ] && exit $status

# The game as players install it: cmake --install and the Debian package, from a build
# without sanitizers; the benchmarks are built there too, so that they keep compiling. The
# tests ran above: left out here, the package's build (which builds everything) has only
# the game and the benchmarks to build, not a second copy of every test.
stage "game build (build-test)" build build-test -DSALTMARROW_TESTS=OFF -- Saltmarrow benchmarks || exit 1
stage "install check" tools/check-install.sh build-test || true
# The engine's layers: each library built alone links and compiles against only the
# libraries its row in engine/CMakeLists.txt names (build-layers/, the engine alone).
stage "layer check (build-layers)" tools/layer-check.sh || true

# The sounder shares its channels between three threads; check those hand-overs.
tsan_tests="$(cat tools/tsan-tests.txt)"
stage "ThreadSanitizer build (build-tsan)" build build-tsan -DSALTMARROW_TSAN=ON -DSALTMARROW_BENCH=OFF \
  -- $tsan_tests || exit 1
tsan() {
  local regex="^($(echo "$tsan_tests" | sed 's/_test//g' | tr ' ' '|'))\$"
  (cd build-tsan && TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
     ctest --output-on-failure -R "$regex")
}
stage "ThreadSanitizer tests" tsan || true

# The real game under seeded key mashing on the sanitizer build, beside the fuzzers (each
# fuzzer keeps one core busy, the soak's game the other); its report follows theirs.
soak_log="build-asan/soak.log"
soak_started=$SECONDS
(
  result=0
  SOAK_BUILD=build-asan tools/soak.sh "${SOAK_MINUTES:-2}" "${SOAK_SEED:-1}" || result=$?
  echo "(the soak took $((SECONDS - soak_started)) s)"
  exit $result
) >"$soak_log" 2>&1 &
soak_pid=$!
# Whatever reads outside input, fed what the fuzzers make of the committed seeds.
stage "fuzzers (build-fuzz), soak beside" tools/fuzz.sh -runs="${FUZZ_RUNS:-20000}" || true
soak_result() {
  local result=0
  wait "$soak_pid" || result=$?
  soak_pid=""
  cat "$soak_log"
  return $result
}
stage "soak (rest of it)" soak_result || true
exit $status
