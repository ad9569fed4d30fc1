#!/usr/bin/env bash
# The hints file EXPORT writes, read back with HINTS, gives the same
# listing byte for byte: the ROMs of tests/real and the generated corpus,
# the plain programs of tests/plain (C64) and the CPU test programs, and
# where ../shared/roms is there, every twelfth cartridge of it (all of
# them with ALL=1).
#   hints_round_trip.sh QUARNEL
set -u
here=$(cd "$(dirname "$0")" && pwd)
quarnel=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/hints-round-trip.XXXXXX")
trap 'rm -rf "$work"' EXIT
. "$here/real/roms.sh"
add_corpus_roms
shared=$here/../../shared/roms
if [ -d "$shared" ]; then
  all=("$shared"/*.nes)
  step=$([ -n "${ALL:-}" ] && echo 1 || echo 12)
  for ((i = 0; i < ${#all[@]}; i += step)); do roms+=("${all[i]}"); done
fi
failed=0 same=0
# round_trip NAME KEYWORD... : lists with EXPORT, then with HINTS into a
# second folder under the same name, and compares.
round_trip() {
  local name=$1; shift
  mkdir -p "$work/a" "$work/b"
  if ! "$quarnel" "$@" TRACE LABEL COMMENT CA65 EXPORT OUT "$work/a/g.s" \
      2> /dev/null; then
    echo "FAIL $name: the first listing failed"; failed=$((failed + 1))
  elif ! "$quarnel" "$@" TRACE LABEL COMMENT CA65 HINTS "$work/a/g.hints" \
      OUT "$work/b/g.s" 2> "$work/err"; then
    echo "FAIL $name: $(head -n 1 "$work/err")"; failed=$((failed + 1))
  elif ! cmp -s "$work/a/g.s" "$work/b/g.s"; then
    echo "FAIL $name: the listings differ"
    diff "$work/a/g.s" "$work/b/g.s" | head -n 6
    failed=$((failed + 1))
  else
    same=$((same + 1)); [ -z "${VERBOSE:-}" ] || echo "same $name"
  fi
  rm -rf "$work/a" "$work/b"
}
for rom in "${roms[@]}"; do round_trip "$(basename "$rom")" ROM "$rom" NES; done
cpu=$here/../../shared/cpu_tests
for test in 6502_functional_test: 65C02_extended_opcodes_test:R65C02; do
  bin=$cpu/${test%%:*}.bin
  [ -f "$bin" ] || continue
  size=$(printf '%X' "$(stat -c %s "$bin")")
  round_trip "${test%%:*}" ROM "$bin" FINISH "$size" ENTRY 400 ${test#*:}
done
for source in "$here"/plain/*.s; do
  program=$work/$(basename "$source" .s).prg
  cl65 -t c64 -C c64-asm.cfg -o "$program" "$source" 2> /dev/null || continue
  round_trip "$(basename "$source")" ROM "$program" PRG
done
echo "$same listings the same with their hints read back, $failed not"
[ "$failed" = 0 ]
