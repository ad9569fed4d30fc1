#!/usr/bin/env bash
# Includes run one way: no file includes a header from a folder above its
# own in platform -> base -> job -> listing -> run -> entry.
#   include_order.sh SOURCE_DIR
set -u
rank() {
  case $1 in
    platform) echo 0 ;; base) echo 1 ;; job) echo 2 ;; listing) echo 3 ;;
    run) echo 4 ;; entry) echo 5 ;; *) echo -1 ;;
  esac
}
failures=0
cd "$1" || exit 1
for file in */*; do
  own=$(rank "${file%%/*}")
  [ "$own" -ge 0 ] || continue
  while IFS= read -r folder; do
    used=$(rank "$folder")
    if [ "$used" -gt "$own" ]; then
      echo "FAIL $file includes from $folder/, a folder above its own"
      failures=$((failures + 1))
    fi
  done < <(sed -n 's#^\#include "\([a-z_]*\)/.*#\1#p' "$file")
done
[ "$failures" = 0 ] && echo "ok: every include runs downward"
exit "$failures"
