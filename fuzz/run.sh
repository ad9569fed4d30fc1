#!/usr/bin/env bash
# Builds the fuzz targets with clang (AddressSanitizer, UBSan, libFuzzer)
# and runs each for SECONDS (default 15), with inputs up to 400,000 bytes,
# longer than any buffer. Fails on any finding; a crashing
# input is left in build-fuzz/findings/. The seed corpus is not changed.
#   bash fuzz/run.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/need.sh
need cmake ninja-build clang libclang-rt-14-dev
seconds=${1:-15}

cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUARNEL_SANITIZE=ON -DQUARNEL_FUZZ=ON \
  -DQUARNEL_TESTS=OFF > /dev/null
cmake --build build-fuzz

mkdir -p build-fuzz/findings
for target in listing command_line nes code_data_log symbols cartridge; do
  corpus=build-fuzz/corpus/$target
  mkdir -p "$corpus"
  cp fuzz/corpus/$target/* "$corpus/"
  echo "fuzzing $target for $seconds s"
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    build-fuzz/fuzz_$target "$corpus" -max_total_time="$seconds" -timeout=10 \
    -max_len=400000 \
    -rss_limit_mb=4096 -print_final_stats=1 \
    -artifact_prefix=build-fuzz/findings/$target- 2> build-fuzz/$target.log ||
    { tail -n 60 build-fuzz/$target.log; echo "fuzz_$target found a fault"; exit 1; }
  grep -E 'number_of_executed_units|new_units_added' build-fuzz/$target.log
done
echo "fuzzing found nothing"
