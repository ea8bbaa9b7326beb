#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")"
source tools/packages.sh
orvell_ensure_packages
# Line tables are all a sanitizer report needs; full debug information would
# add a quarter to the build. The libraries compile a few sources to a unit
# (ORVELL_UNITY: a build from nothing in half the time).
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORVELL_SANITIZE=ON -DORVELL_UNITY=ON \
  -DORVELL_BENCH_APART=ON -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCMAKE_C_FLAGS_DEBUG=-g1
cmake --build build-test
cd build-test
# The benchmarks, which no test runs, are built while the tests run, at the
# lowest priority: they take the cores the tests leave idle. A benchmark that
# does not build fails the run. Under ORVELL_BENCH_LATER=1 the caller builds
# them itself (.ci/run, beside its fuzzing, which leaves more cores idle).
bench_build=""
if [ "${ORVELL_BENCH_LATER:-0}" != 1 ]; then
  bench_log="$(mktemp)"
  set -m
  nice -n 19 cmake --build . --target benchmarks > "$bench_log" 2>&1 &
  bench_build=$!
  set +m
  trap 'kill -- -"$bench_build" 2> /dev/null || true; rm -f "$bench_log"' EXIT
fi
# Each entry writes its test results into test_results/<entry>/: those of an
# earlier run go first, so only this run's are counted.
rm -rf test_results
# A test passes the first time or fails: no test is run again.
status=0
ctest --output-on-failure -j"$(nproc)" || status=$?
if [ -n "$bench_build" ] && ! wait "$bench_build"; then
  cat "$bench_log"
  echo "The benchmarks did not build."
  status=1
fi
# A skipped test passes in ctest: the count of skipped tests shows them.
skipped=$( (grep -rho 'result="skipped"' test_results 2> /dev/null || true) | wc -l)
echo "Tests skipped: $skipped"
exit "$status"
