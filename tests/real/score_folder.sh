#!/usr/bin/env bash
# Scores NES TRACE on a folder of cartridges by others (../shared/roms when
# it is there), against runs recorded in jsnes into TRUTH_DIR, outside the
# repository; files jsnes cannot run are left out. Needs node and
# `npm install jsnes@1` (NODE_PATH pointing at its node_modules).
#   score_folder.sh QUARNEL [ROMS_DIR [TRUTH_DIR]]
# FRAMES (600) and PLAY=1 (buttons pressed as record.js's `play` presses
# them) choose the recorded run.
set -u
here=$(cd "$(dirname "$0")" && pwd)
quarnel=$1
roms=${2:-$here/../../../shared/roms}
truth=${3:-${TMPDIR:-/tmp}/quarnel-truth}
[ -d "$roms" ] || { echo "skipped: no folder $roms"; exit 0; }
mkdir -p "$truth"
scored=()
for rom in "$roms"/*.nes; do
  name=$(basename "$rom" .nes)
  run=$truth/$name.$(sha1sum "$rom" | cut -c1-12).truth
  if [ ! -e "$run" ] && [ ! -e "${run%.truth}.astray" ]; then
    timeout 300 node "$here/record.js" "$rom" "${FRAMES:-600}" "$run" \
      ${PLAY:+play} > /dev/null 2>&1 ||
      { rm -f "$run"; : > "${run%.truth}.astray"; }
  fi
  [ -e "$run" ] && scored+=("$rom")
done
python3 "$here/score_real.py" "$quarnel" "$truth" "${scored[@]}"
