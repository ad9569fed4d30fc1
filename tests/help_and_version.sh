#!/usr/bin/env bash
# --help, -h and --version as the first argument; elsewhere they are
# ordinary arguments. An empty command line says where help is. Every
# argument the job did not take is named; "-" is standard output.
#   help_and_version.sh QUARNEL
set -u
quarnel=$1
cd "$(mktemp -d)" || exit 1
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
for word in --help -h; do
  out=$("$quarnel" "$word" 2> err) || fail "$word exits $?"
  [ -s err ] && fail "$word writes to standard error"
  grep -q '^Usage: quarnel KEYWORD' <<< "$out" || fail "$word shows no usage"
  for keyword in ROM OUT APPEND R6502 R3000A DATA LABEL COMMENT ADDRESS ORG START FINISH CA65 TRACE ENTRY NES WINDOW FRAMES CDL SYMBOLS EXPORT ABOUT; do
    grep -q "^  $keyword " <<< "$out" || fail "$word does not list $keyword"
  done
  grep -q -F '  quarnel ROM game.nes NES TRACE LABEL CA65' <<< "$out" ||
    fail "$word does not show the command for a cartridge"
done
version=$("$quarnel" --version) || fail "--version exits $?"
grep -q -E '^quarnel 0\.8\.5\.0 \(built [A-Z][a-z]{2} [ 1-3][0-9] [0-9]{4}\)$' <<< "$version" ||
  fail "--version printed [$version]"
"$quarnel" LABEL --help > out 2> err && fail "--help after a keyword ran as help"
grep -q 'no ROM keyword was given' err || fail "--help after a keyword is not an argument"
"$quarnel" > out 2> err || fail "an empty command line exits $?"
[ "$(cat err)" = "quarnel: no keywords given; see quarnel --help" ] || fail "empty: [$(cat err)]"
[ -s out ] && fail "an empty command line writes to standard output"
[ "$(ls | sort | tr '\n' ' ')" = "err out " ] || fail "files were created: $(ls)"

# says STDERR ARGS...: the job runs (exit 0) and standard error is exactly
# STDERR (printf escapes).
printf '\xea\x60' > d.bin
says() {
  local expected=$1
  shift
  "$quarnel" "$@" > out 2> err || fail "$* exits $?"
  cmp -s err <(printf "$expected") || fail "$*: standard error [$(cat err)]"
}
says '' ROM d.bin FINISH 2 OUT data
says '' ROM d.bin FINISH 2 ORG '$8000' OUT o.s
grep -q -F '#org $8000' o.s || fail 'ORG $8000 was not read'
says 'quarnel: "LABLE" is not a keyword; ignored (did you mean LABEL?)\n' ROM d.bin FINISH 2 LABLE OUT o.s
says 'quarnel: "ORG=8000" is not a keyword; ignored (did you mean ORG 8000?)\n' \
  ROM d.bin ORG=8000 FINISH 2 OUT o.s
says 'quarnel: "-o" is not a keyword; ignored (keywords have no dashes; see quarnel --help)\nquarnel: "o.s" is not a keyword; ignored\n' \
  ROM d.bin FINISH 2 -o o.s
says 'quarnel: the range is empty (START 0, FINISH 0); give FINISH, e.g. FINISH 2, the end of the file; "o.s" is left as it was\n' \
  ROM d.bin OUT o.s
says 'quarnel: the range is empty (START 0, FINISH 0); give FINISH, e.g. FINISH 2, the end of the file\n' \
  ROM d.bin OUT new.s
says 'quarnel: the range is empty (START 40, FINISH 10); START lies past the end of the file (2 bytes); "o.s" is left as it was\n' \
  ROM d.bin START 40 FINISH 10 DATA OUT o.s
{ printf 'NES\x1a\x01\x00\x80'; head -c 9 /dev/zero; head -c 16384 /dev/zero; } > n.nes
says 'quarnel: mapper 8 is not known; its PRG is listed as 16 KiB banks, the last at $C000\nquarnel: START, FINISH and ORG are ignored with NES\n' \
  ROM n.nes NES START 10 OUT o.s
printf '\x00' | dd of=n.nes bs=1 seek=6 conv=notrunc 2> /dev/null
says 'quarnel: WINDOW 0:8123: $8123 is not on an 8 KiB boundary, where a board can show a bank; ignored\n' \
  ROM n.nes NES WINDOW 0:8123 OUT o.s
says 'quarnel: FRAMES value "lots" is not a hexadecimal number of frames; FRAMES stays 258\n' \
  ROM n.nes NES TRACE FRAMES lots OUT o.s
# Bank numbers are hexadecimal in titles as in labels: bank 10 is "A".
{ printf 'NES\x1a\x0b\x00\x20'; head -c 9 /dev/zero; head -c 180224 /dev/zero; } > n.nes
says '' ROM n.nes NES OUT o.s
grep -q -F 'PRG bank A at $C000' o.s || fail "PRG bank 10 is not titled A"
# ENTRY bank:address starts the trace in that bank alone.
python3 -c "
import sys
low = bytearray([0xFF] * 0x4000); low[0:5] = bytes([0xA9, 1, 0x85, 0, 0x60])
high = bytearray([0xFF] * 0x4000); high[0:3] = bytes([0x4C, 0, 0xC0])
high[-6:] = bytes([0, 0xC0, 0, 0xC0, 0, 0xC0])
sys.stdout.buffer.write(b'NES\x1a\x02\x00\x20' + bytes(9) + low + high)" > n.nes
says '' ROM n.nes NES TRACE ENTRY 0:8000 OUT o.s
grep -q -F 'LDA #$01' o.s || fail "ENTRY 0:8000 did not start a trace in bank 0"
says 'quarnel: ENTRY 1:8000 lies in no listed PRG bank 1; it is not traced\n' \
  ROM n.nes NES TRACE ENTRY 1:8000 OUT o.s
# A bank is never below 0; what follows an entry is named with its bank.
says 'quarnel: ENTRY value "-1:8000" is not a 32-bit hexadecimal number or a bank and an address (e.g. ENTRY 1B:8000); ignored\n' \
  ROM n.nes NES TRACE ENTRY -1:8000 OUT o.s
says 'quarnel: ENTRY 0:8000:9: read 0:$8000, ":9" ignored\n' \
  ROM n.nes NES TRACE ENTRY 0:8000:9 OUT o.s
# An NES file listed without NES says so; R3000A lists nothing, also with
# NES.
says 'quarnel: the range is empty (START 0, FINISH 0); "n.nes" is an NES file: add NES to list it bank by bank\n' \
  ROM n.nes OUT nes.s
says '' ROM n.nes NES R3000A OUT r.s
[ -f r.s ] && [ ! -s r.s ] || fail "R3000A with NES wrote [$(head -c 40 r.s)]"
rm -f o.s new.s nes.s r.s data d.s n.nes
says '' ROM d.bin FINISH 2 OUT -
cmp -s out <(printf '\r\n\r\n#org $0000, $00000000\r\n\t\t\tNOP\r\n\t\t\tRTS\r\n') ||
  fail "OUT - did not write the listing to standard output"
says '' ROM d.bin FINISH 2 APPEND - OUT ./-
[ -s ./- ] && [ ! -s out ] || fail "OUT ./- did not write the file named -"
"$quarnel" ROM d.bin FINISH 2 OUT - >> d.bin 2> err && fail "OUT - wrote over the ROM"
grep -q 'would write over the ROM image "d.bin"' err || fail "OUT -: [$(cat err)]"
[ "$(od -An -tx1 d.bin)" = " ea 60" ] || fail "OUT - changed the ROM"
rm -f d.bin ./-
[ "$failures" = 0 ] && echo "ok: help, version, the empty command line and warnings"
exit "$failures"
