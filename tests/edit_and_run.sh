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
add_corpus_roms
add_efp_roms
python3 "$here/real/edit_listing.py" "$1" "$2" "${roms[@]}" --check
