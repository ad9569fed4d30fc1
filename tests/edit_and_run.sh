#!/usr/bin/env bash
# Lists NES programs with NES TRACE LABEL CA65, puts NOPs into the
# listings, rebuilds them and runs both programs on the NES board: every
# write to the hardware must be the same (tests/real/edit_listing.py).
#   edit_and_run.sh QUARNEL HARDWARE_WRITES
set -eu
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/edit-run.XXXXXX")
trap 'rm -rf "$work"' EXIT
. "$here/real/roms.sh"
python3 "$here/corpus/make_nes.py" "$work/corpus" > /dev/null
for source in "$work"/corpus/*.s; do
  ca65 "$source" -o "${source%.s}.o"
  ld65 -t none -D __STACKSTART__=0x1000000 -D __STACKSIZE__=0 "${source%.s}.o" \
    -o "${source%.s}.nes"
  roms+=("${source%.s}.nes")
done
add_efp_roms
python3 "$here/real/edit_listing.py" "$1" "$2" "${roms[@]}" --check
