#!/usr/bin/env bash
# FCEUX finds every label file EXPORT writes: started under Xvfb on an
# MMC3 cartridge, it opens each .nl file beside the ROM (watched with
# strace). Skipped where fceux, Xvfb or strace is missing.
#   fceux_reads_labels.sh QUARNEL
set -u
quarnel=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
here=$(cd "$(dirname "$0")" && pwd)
fceux=$(command -v fceux || echo /usr/games/fceux)
for tool in "$fceux" xvfb-run strace; do
  command -v "$tool" > /dev/null || { echo "skipped: no $tool"; exit 0; }
done
work=$(mktemp -d "${TMPDIR:-/tmp}/fceux.XXXXXX")
trap 'rm -rf "$work"' EXIT
. "$here/real/roms.sh"
cd "$work"
"$quarnel" ROM mmc3_windows.nes NES TRACE LABEL EXPORT OUT ./m3.s 2> /dev/null
written=(mmc3_windows.nes.*.nl)
# fceux runs until stopped: its whole process group goes once every file
# was opened, or after 20 s.
HOME=$work setsid xvfb-run -a strace -f -qq -e trace=openat \
  -o "$work/trace" "$fceux" "$work/mmc3_windows.nes" > /dev/null 2>&1 &
group=$!
for _ in $(seq 200); do
  sleep 0.1
  opened=0
  for file in "${written[@]}"; do
    grep -q "\"$work/$file\", O_RDONLY) = [0-9]" "$work/trace" 2> /dev/null &&
      opened=$((opened + 1))
  done
  [ "$opened" = "${#written[@]}" ] && break
done
kill -KILL -- "-$group" 2> /dev/null
wait "$group" 2> /dev/null
failures=0
for file in "${written[@]}"; do
  if grep -q "\"$work/$file\", O_RDONLY) = [0-9]" "$work/trace"; then
    echo "ok fceux opens $file"
  else
    echo "FAIL fceux does not open $file"
    failures=$((failures + 1))
  fi
done
[ "${#written[@]}" -ge 3 ] || { echo "FAIL only ${written[*]} written"; failures=$((failures + 1)); }
exit "$failures"
