#!/usr/bin/env bash
# Scores TRACE on plain programs built by cl65 (tests/plain and cc65's C
# samples) against their debug files (tests/real/score_plain.py); skipped
# where cl65 is missing.
#   plain_score.sh QUARNEL
set -eu
here=$(cd "$(dirname "$0")" && pwd)
if ! command -v cl65 > /dev/null; then
  echo "no cl65: skipped"
  exit 0
fi
python3 "$here/real/score_plain.py" "$1" --check
