#!/usr/bin/env bash
# Scores NES TRACE against what cartridges really run: Debian's efp ROMs,
# a cc65 C program and ROMs in the shapes that break static tracing (see
# tests/real/*.s), each against a recorded jsnes run (tests/real/truth).
#   real_score.sh QUARNEL [--record]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/real-score.XXXXXX")
trap 'rm -rf "$work"' EXIT
build() {  # build NAME CONFIG
  ca65 "$here/real/$1.s" -o "$work/$1.o"
  ld65 -C "$here/real/$2.cfg" "$work/$1.o" -o "$work/$1.nes"
}
build nrom_pointers nrom
build mmc1_stub mmc1
build mmc3_windows mmc3
cp "$here/corpus/hello.c" "$work/"  # cl65 writes its object beside the source
cl65 -t nes -O "$work/hello.c" -o "$work/hello.nes"
roms=("$work"/nrom_pointers.nes "$work"/mmc1_stub.nes "$work"/mmc3_windows.nes
      "$work"/hello.nes)
for efp in /usr/share/nes/efp.nes /usr/share/nes/efpbw.nes; do
  [ -f "$efp" ] && roms+=("$efp")
done
python3 "$here/real/score_real.py" "$1" "$here/real/truth" "${roms[@]}" \
  --check ${2:-}
