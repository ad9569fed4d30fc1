#!/usr/bin/env bash
# Every JSR, JMP, branch and vector that a NES TRACE listing names as code
# stands on an instruction (tests/real/self_check.py): the ROMs of
# tests/real and, where ../shared/roms is there, a sample of cartridges by
# others that once broke it.
#   self_check.sh QUARNEL
set -eu
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/self-check.XXXXXX")
trap 'rm -rf "$work"' EXIT
. "$here/real/roms.sh"
shared=$here/../../shared/roms
for name in 100thCoin__AccuracyCoin__AccuracyCoin eteran__pretendo__M7_P128K \
    eteran__pretendo__M34_P128K_H Asato65__nsdtest__nsd_sample_cc65 \
    BleuBleu__FamiStudio__rom_epsm_ntsc \
    retrobrews__nes-games__31in1realgame-multicart; do
  [ -f "$shared/$name.nes" ] && roms+=("$shared/$name.nes")
done
python3 "$here/real/self_check.py" "$1" "${roms[@]}" --check
