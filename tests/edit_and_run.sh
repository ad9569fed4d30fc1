#!/usr/bin/env bash
# Lists NES programs with NES TRACE LABEL CA65 (and, outside the
# sanitizers, with each other assembler's keyword that is installed), puts
# NOPs into the listings, rebuilds them and runs both programs on the NES
# board: every write to the hardware must be the same
# (tests/real/edit_listing.py); then, where ../shared/roms is there, the
# same for cartridges by others.
#   edit_and_run.sh QUARNEL HARDWARE_WRITES
set -eu
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/edit-run.XXXXXX")
trap 'rm -rf "$work"' EXIT
. "$here/real/roms.sh"
add_corpus_roms
add_efp_roms
assemblers=(ca65)
if [ "${QUARNEL_SANITIZED:-0}" != 1 ]; then
  for assembler in 64tass acme dasm xa; do
    command -v "$assembler" > /dev/null && assemblers+=("$assembler")
  done
fi
# Cartridges by others, where the folder is there (never in the
# repository): every listing must rebuild unedited and edited; how many
# run the same is reported.
shared=$here/../../shared/roms
# ca65 takes every fifth of them, each other assembler every 36th, from a
# place of its own (the same notation code: a sample keeps the suite's
# time as the folder grows; edit_listing.py takes them all by hand).
turn=0
for assembler in "${assemblers[@]}"; do
  python3 "$here/real/edit_listing.py" "$1" "$2" "${roms[@]}" --check \
    --assembler="$assembler"
  if [ -d "$shared" ] && [ "${QUARNEL_SANITIZED:-0}" != 1 ]; then
    cartridges=("$shared"/*.nes)
    step=36
    [ "$assembler" = ca65 ] && step=5
    sample=()
    for ((i = turn % step; i < ${#cartridges[@]}; i += step)); do
      sample+=("${cartridges[i]}")
    done
    cartridges=("${sample[@]}")
    python3 "$here/real/edit_listing.py" "$1" "$2" "${cartridges[@]}" \
      --rebuilds --assembler="$assembler"
  fi
  turn=$((turn + 1))
done
