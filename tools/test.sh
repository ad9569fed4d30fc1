#!/usr/bin/env bash
# Builds and runs the whole test suite: once optimised, once under
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/need.sh
need cmake ninja-build g++ googletest time groff-base dpkg-dev perl python3 cc65 64tass acme dasm xa65 chromium strace acl attr efp fceux xvfb xauth
jobs=$(nproc)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUARNEL_TESTS=ON > /dev/null
cmake --build build
ctest --test-dir build -j"$jobs" --output-on-failure
bash tools/check_packages.sh linux

cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DQUARNEL_SANITIZE=ON -DQUARNEL_TESTS=ON > /dev/null
cmake --build build-sanitize
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  ctest --test-dir build-sanitize -j"$jobs" --output-on-failure

# A short run of each fuzz target; bash fuzz/run.sh SECONDS runs longer.
bash fuzz/run.sh 10

# The Windows program, cross-built with MinGW-w64: its unit tests and the
# golden cases run under Wine against the same expected bytes.
need g++-mingw-w64-x86-64 binutils-mingw-w64-x86-64 wine wine64
cmake -S . -B build-windows -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=Release \
  -DQUARNEL_TESTS=ON > /dev/null
cmake --build build-windows
. tools/wine_env.sh "$PWD/build-windows"
trap 'wineserver -k 2> /dev/null || true' EXIT
ctest --test-dir build-windows -j"$jobs" --output-on-failure
bash tools/check_packages.sh windows
