#!/usr/bin/env bash
# Lists NES programs with NES TRACE LABEL CA65, puts NOPs into the
# listings, rebuilds them and runs both programs on the NES board: every
# write to the hardware must be the same (tests/real/edit_listing.py).
#   edit_and_run.sh QUARNEL HARDWARE_WRITES
set -eu
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/edit-run.XXXXXX")
trap 'rm -rf "$work"' EXIT
build() {  # build NAME CONFIG
  ca65 "$here/real/$1.s" -o "$work/$1.o"
  ld65 -C "$here/real/$2.cfg" "$work/$1.o" -o "$work/$1.nes"
}
build nrom_pointers nrom
build mmc1_stub mmc1
build mmc3_windows mmc3
cp "$here/corpus/hello.c" "$work/"
cl65 -t nes -O "$work/hello.c" -o "$work/hello.nes"
python3 "$here/corpus/make_nes.py" "$work/corpus" > /dev/null
for source in "$work"/corpus/*.s; do
  ca65 "$source" -o "${source%.s}.o"
  ld65 -t none -D __STACKSTART__=0x1000000 -D __STACKSIZE__=0 "${source%.s}.o" \
    -o "${source%.s}.nes"
done
roms=("$work"/*.nes "$work"/corpus/*.nes)
for efp in /usr/share/nes/efp.nes /usr/share/nes/efpbw.nes; do
  [ -f "$efp" ] && roms+=("$efp")
done
python3 "$here/real/edit_listing.py" "$1" "$2" "${roms[@]}" --check
