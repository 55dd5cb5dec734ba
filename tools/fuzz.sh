#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, with AddressSanitizer and UndefinedBehaviorSanitizer)
# and runs them on their committed seeds.
#   tools/fuzz.sh                 every target for FUZZ_SECONDS (default 60) seconds each
#   tools/fuzz.sh -runs=N         every target for N inputs each (what tools/test.sh does)
#   tools/fuzz.sh 600 config ogg  the named targets for 600 seconds each
# New inputs found go to build-fuzz/corpus/<name>/ (the committed seeds stay as they are);
# a crash leaves its input in build-fuzz/ and fails the script.
set -euo pipefail
cd "$(dirname "$0")/.."

limit="${FUZZ_SECONDS:-60}"
if [ $# -gt 0 ]; then limit="$1"; shift; fi
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=()
  for source in fuzz/fuzz_*.cpp; do
    name="$(basename "$source" .cpp)"
    targets+=("${name#fuzz_}")
  done
fi

source tools/ccache-env.sh
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=Debug -DSALTMARROW_FUZZ=ON \
  -DSALTMARROW_TESTS=OFF -DSALTMARROW_BENCH=OFF >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target $(printf 'fuzz_%s ' "${targets[@]}")

case "$limit" in
  -runs=*) budget="$limit" ;;
  *) budget="-max_total_time=$limit" ;;
esac
status=0
for name in "${targets[@]}"; do
  work="build-fuzz/corpus/$name"
  mkdir -p "$work"
  echo "== fuzz_$name ($budget)"
  # Leaks inside the system libraries are not ours; see tools/lsan-suppressions.txt.
  if ! (cd build-fuzz && LSAN_OPTIONS="suppressions=$PWD/../tools/lsan-suppressions.txt" \
        "./fuzz/fuzz_$name" "$budget" -max_len=65536 -timeout=30 -rss_limit_mb=2048 \
        -print_final_stats=1 "corpus/$name" "../fuzz/corpus/$name" 2>"fuzz_$name.log"); then
    echo "fuzz_$name FAILED; see build-fuzz/fuzz_$name.log"
    tail -40 "build-fuzz/fuzz_$name.log"
    status=1
  else
    grep -E "stat::number_of_executed_units|stat::peak_rss_mb|cov:" "build-fuzz/fuzz_$name.log" | tail -3
  fi
done
exit $status
