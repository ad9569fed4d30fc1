#!/usr/bin/env bash
# Scores the tracer on the corpus: 24 generated programs, the handmade one
# and the C programs, then whole NES files of four mappers with and without
# code/data logs; fails when a listing does not rebuild or a score falls
# below its floor (see tests/corpus/score.py and score_nes.py).
#   trace_score.sh QUARNEL
set -eu
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/trace-score.XXXXXX")
trap 'rm -rf "$work"' EXIT
python3 "$here/corpus/make_programs.py" "$work" 24
python3 "$here/corpus/score.py" "$1" "$work" "$here/corpus" --check
python3 "$here/corpus/make_nes.py" "$work/nes"
python3 "$here/corpus/score_nes.py" "$1" "$work/nes" --check
