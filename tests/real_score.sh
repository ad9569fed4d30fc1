#!/usr/bin/env bash
# Scores NES TRACE against what cartridges really run: Debian's efp ROMs,
# a cc65 C program, ROMs in the shapes that break static tracing (see
# tests/real/*.s) and the generated programs of tests/corpus, each against
# a recorded jsnes run (tests/real/truth).
#   real_score.sh QUARNEL [--record]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/real-score.XXXXXX")
trap 'rm -rf "$work"' EXIT
. "$here/real/roms.sh"
add_corpus_roms
add_efp_roms
python3 "$here/real/score_real.py" "$1" "$here/real/truth" "${roms[@]}" \
  --check ${2:-}
