#!/usr/bin/env bash
# Builds and runs the whole test suite: once optimised, once under
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/need.sh
need cmake ninja-build g++ googletest time
jobs=$(nproc)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUARNEL_TESTS=ON > /dev/null
cmake --build build
ctest --test-dir build -j"$jobs" --output-on-failure

cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DQUARNEL_SANITIZE=ON -DQUARNEL_TESTS=ON > /dev/null
cmake --build build-sanitize
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  ctest --test-dir build-sanitize -j"$jobs" --output-on-failure

# A short run of each fuzz target; bash fuzz/run.sh SECONDS runs longer.
bash fuzz/run.sh 15
