#!/usr/bin/env bash
# Includes run one way: no file includes a header from a folder above its
# own in platform -> base -> image -> cpu -> analysis -> listing -> page ->
# run -> entry. testing/ stands above them all: only tests (*_test.cc) and the
# fuzz targets may include it, and fuzz/ may include anything.
#   include_order.sh SOURCE_DIR [FUZZ_DIR]
set -u
rank() {
  case $1 in
    platform) echo 0 ;; base) echo 1 ;; image) echo 2 ;; cpu) echo 3 ;;
    analysis) echo 4 ;; listing) echo 5 ;; page) echo 6 ;; run) echo 7 ;;
    entry) echo 8 ;; testing) echo 9 ;; fuzz) echo 10 ;; *) echo -1 ;;
  esac
}
failures=0
check() {  # check FILE OWN_RANK
  local file=$1 own=$2 folder used
  while IFS= read -r folder; do
    used=$(rank "$folder")
    [ "$folder" = testing ] && [[ $file == *_test.cc ]] && continue
    if [ "$used" -lt 0 ] || [ "$used" -gt "$own" ]; then
      echo "FAIL $file includes from $folder/, a folder above its own"
      failures=$((failures + 1))
    fi
  done < <(sed -n 's#^\#include "\([a-z_]*\)/.*#\1#p' "$file")
}
shopt -s nullglob
src=$1
fuzz=${2:-$src/../fuzz}
for file in "$src"/*/*; do
  folder=$(basename "$(dirname "$file")")
  own=$(rank "$folder")
  [ "$own" -ge 0 ] || { echo "FAIL $file lies in a folder of no rank"; failures=$((failures + 1)); continue; }
  check "$file" "$own"
done
for file in "$fuzz"/*.cc "$fuzz"/*.h; do
  check "$file" "$(rank fuzz)"
done
[ "$failures" = 0 ] && echo "ok: every include runs downward"
exit "$failures"
