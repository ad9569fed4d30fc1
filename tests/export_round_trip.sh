#!/usr/bin/env bash
# EXPORT writes the listing's labels as a Mesen .mlb and FCEUX .nl files;
# read back with SYMBOLS, either gives the same listing, in both notations.
#   export_round_trip.sh QUARNEL
set -eu
quarnel=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/export.XXXXXX")
trap 'rm -rf "$work"' EXIT
. "$here/real/roms.sh"
cd "$work"
failures=0
# A BRANCH, a JUMP and two vectors' labels on one place.
python3 -c "
import sys
prg = bytearray([0xEA] * 0x4000)
prg[0:11] = bytes([0xA9, 0, 0xF0, 3, 0x4C, 7, 0xC0, 0xEA, 0x4C, 7, 0xC0])
prg[0x3FFA:] = bytes([7, 0xC0, 0, 0xC0, 7, 0xC0])
sys.stdout.buffer.write(b'NES\x1a\x01' + bytes(11) + prg)" > labels_on_one_place.nes
for rom in mmc1_stub.nes nrom_pointers.nes mmc3_windows.nes labels_on_one_place.nes; do
  for notation in "" CA65; do
    # shellcheck disable=SC2086
    "$quarnel" ROM "$rom" NES TRACE LABEL COMMENT $notation EXPORT OUT first.s 2> /dev/null
    nl=()
    for file in "$rom".*.nl; do nl+=(SYMBOLS "$file"); done
    # shellcheck disable=SC2086
    # The same name in folders of their own: an assembler listing names
    # itself in its first line.
    mkdir -p mlb nl
    "$quarnel" ROM "$rom" NES TRACE LABEL COMMENT $notation SYMBOLS first.mlb OUT mlb/first.s 2> /dev/null
    # shellcheck disable=SC2086
    "$quarnel" ROM "$rom" NES TRACE LABEL COMMENT $notation "${nl[@]}" OUT nl/first.s 2> /dev/null
    for back in mlb/first.s nl/first.s; do
      if cmp -s first.s "$back"; then
        echo "ok $rom ${notation:-plain} ${back%/*}"
      else
        echo "FAIL $rom ${notation:-plain}: the listing with the exported ${back%/*} labels differs"
        diff first.s "$back" | head -n 6
        failures=$((failures + 1))
      fi
    done
    rm -f first.* "$rom".*.nl mlb.s nl.s
  done
done
# A listing sent to standard output: the label files go beside the ROM.
"$quarnel" ROM nrom_pointers.nes NES TRACE LABEL EXPORT OUT /dev/stdout \
  > stdout.s 2> /dev/null
if [ -s stdout.s ] && [ -s nrom_pointers.mlb ] && [ -s nrom_pointers.nes.0.nl ]; then
  echo "ok standard output: label files beside the ROM"
else
  echo "FAIL standard output: no label files beside the ROM"
  failures=$((failures + 1))
fi
# A listing in a folder of /dev (a RAM disk) is a file like any other: its
# label files stand beside it.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
  shm=$(mktemp -d /dev/shm/export.XXXXXX)
  "$quarnel" ROM nrom_pointers.nes NES TRACE LABEL EXPORT OUT "$shm/game.s" 2> /dev/null
  if [ -s "$shm/game.mlb" ] && [ -s "$shm/nrom_pointers.nes.0.nl" ]; then
    echo "ok a listing under /dev/shm: label files beside it"
  else
    echo "FAIL a listing under /dev/shm: no label files beside it"
    failures=$((failures + 1))
  fi
  rm -rf "$shm"
fi
exit "$failures"
