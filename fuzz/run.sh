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
# One target for SECONDS; its statistics, or its last lines and a failure.
fuzz() {
  local target=$1 corpus=build-fuzz/corpus/$1
  mkdir -p "$corpus"
  cp fuzz/corpus/$target/* "$corpus/"
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    build-fuzz/fuzz_$target "$corpus" -max_total_time="$seconds" -timeout=10 \
    -max_len=400000 \
    -rss_limit_mb=4096 -print_final_stats=1 \
    -artifact_prefix=build-fuzz/findings/$target- 2> build-fuzz/$target.log ||
    { tail -n 60 build-fuzz/$target.log; echo "fuzz_$target found a fault"; return 1; }
  echo "fuzzed $target for $seconds s:" \
    $(grep -E 'number_of_executed_units|new_units_added' build-fuzz/$target.log)
}
# Two at a time: each target is one process on one core.
targets=(listing command_line nes code_data_log symbols cartridge hints)
for ((i = 0; i < ${#targets[@]}; i += 2)); do
  fuzz "${targets[i]}" & first=$!
  second_ok=0
  [ -z "${targets[i + 1]:-}" ] || fuzz "${targets[i + 1]}" || second_ok=1
  wait "$first" || exit 1
  [ "$second_ok" = 0 ] || exit 1
done
echo "fuzzing found nothing"
