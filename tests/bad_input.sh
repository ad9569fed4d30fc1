#!/usr/bin/env bash
# Hostile inputs through the real executable. Every case must end in a
# clear failure (exit 1 with the failure message) or a correct listing,
# never a crash or a hang, and must leave every file the user had as it
# was. Run as root, the program runs as nobody, so permissions count.
#   bad_input.sh QUARNEL
set -u
quarnel=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
work=$(mktemp -d "${TMPDIR:-/tmp}/bad-input.XXXXXX")
trap 'chmod -R u+rwX "$work" 2>/dev/null; rm -rf "$work"' EXIT
chmod 755 "$work"
as_user=()
if [ "$(id -u)" = 0 ]; then
  # A copy the unprivileged user can reach, wherever the build lies.
  mkdir "$work/.bin"
  cp "$quarnel" "$work/.bin/quarnel"
  chmod 755 "$work/.bin" "$work/.bin/quarnel"
  quarnel=$work/.bin/quarnel
  chown 65534:65534 "$work"
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups --)
fi
failures=0
message="Something went wrong!"

# Files the user had, with their checksums (size and time for huge ones).
snapshot() {
  (cd "$work" &&
    find . -path ./.bin -prune -o -type f ! -name '.run.*' -size -65536k -print0 2>/dev/null | sort -z |
      xargs -0 -r md5sum 2>/dev/null
    find . -type f -size +65535k -printf '%s %T@ %p\n' 2>/dev/null | sort)
}

# check NAME ok|fail [ARGS...]; stdin comes from $stdin (default /dev/null).
# Files named in $changes may change; all others must stay as they were.
check() {
  local name=$1 want=$2
  shift 2
  local before after code started elapsed
  before=$(snapshot | grep -a -v -F -f <(printf '%s\n' ${changes:-/nothing/}) || true)
  started=$(date +%s)
  (cd "$work" && timeout 30 /usr/bin/time -f %M -o "$work/.run.peak" \
    "${as_user[@]}" "$quarnel" "$@" < "${stdin:-/dev/null}" \
    > "$work/.run.out" 2> "$work/.run.err")
  code=$?
  elapsed=$(( $(date +%s) - started ))
  after=$(snapshot | grep -a -v -F -f <(printf '%s\n' ${changes:-/nothing/}) || true)
  local problem=""
  case "$want:$code" in
    ok:0) ;;
    fail:1) grep -q "$message" "$work/.run.err" || problem="no failure message" ;;
    *) problem="exit code $code, wanted $want" ;;
  esac
  grep -q -E 'Sanitizer|runtime error' "$work/.run.err" && problem="sanitizer report"
  [ "$before" = "$after" ] || problem="$problem; files changed"
  [ "$elapsed" -le "${max_seconds:-20}" ] || problem="$problem; took ${elapsed}s"
  local peak
  peak=$(tail -n 1 "$work/.run.peak" 2>/dev/null || echo 0)
  [ "${max_kib:-0}" = 0 ] || [ "$peak" -le "$max_kib" ] || problem="$problem; peak ${peak} KiB"
  if [ -n "$problem" ]; then
    echo "FAIL $name: $problem"
    sed 's/^/  stderr: /' "$work/.run.err" | head -n 5
    failures=$((failures + 1))
  else
    echo "ok $name"
  fi
}

# expect_file NAME FILE BYTES: the listing holds exactly these bytes.
expect_file() {
  if ! cmp -s "$work/$2" <(printf '%b' "$3"); then
    echo "FAIL $1: $2 does not hold the expected listing"
    failures=$((failures + 1))
  fi
}

as_owner() { [ "$(id -u)" = 0 ] && chown -R 65534:65534 "$@"; true; }
nop_rts() { printf '\xea\x60' > "$work/$1"; as_owner "$work/$1"; }
listing='\r\n\r\n#org $0000, $00000000\r\n\t\t\tNOP\r\n\t\t\tRTS\r\n'

mkdir "$work/dir.nes"; as_owner "$work/dir.nes"
check rom_is_a_directory fail ROM dir.nes FINISH 2

stdin=<(printf '\xea\x60') check rom_is_a_pipe fail ROM /dev/stdin FINISH 2

check rom_is_dev_zero fail ROM /dev/zero FINISH 2

nop_rts locked.nes; chmod 000 "$work/locked.nes"
check rom_without_read_permission fail ROM locked.nes FINISH 2

: > "$work/empty.nes"; as_owner "$work/empty.nes"
changes="./empty.s" check rom_empty ok ROM empty.nes FINISH 10
expect_file rom_empty empty.s '\r\n\r\n#org $0000, $00000000'

truncate -s 3G "$work/huge.nes"; as_owner "$work/huge.nes"
max_seconds=5 max_kib=262144 check rom_sparse_3_gib fail ROM huge.nes FINISH 10
rm -f "$work/huge.nes"

check rom_path_of_5000_characters fail ROM "$(head -c 5000 /dev/zero | tr '\0' a).nes"

nop_rts $'\xff\xfe-\xe9.nes'
changes=$'./\xff\xfe-\xe9.s' check rom_name_not_utf8 ok ROM $'\xff\xfe-\xe9.nes' FINISH 2
expect_file rom_name_not_utf8 $'\xff\xfe-\xe9.s' "$listing"

nop_rts rom.nes
changes="./far.s" check range_far_past_image ok ROM rom.nes START FFFFFF00 FINISH FFFFFFFF OUT far.s
expect_file range_far_past_image far.s '\r\n\r\n#org $0000, $FFFFFF00'
changes="./far.s" check data_range_far_past_image ok ROM rom.nes START FFFFFF00 FINISH FFFFFFFF DATA OUT far.s
expect_file data_range_far_past_image far.s '\r\n#org $0000, $FFFFFF00, $FF\t\t;; \r\n'

mkdir "$work/readonly"; as_owner "$work/readonly"; chmod 555 "$work/readonly"
changes="./rom.s" check out_into_read_only_directory ok ROM rom.nes FINISH 2 OUT readonly/x.s
expect_file out_into_read_only_directory rom.s "$listing"

printf 'keep\r\n' > "$work/mine.s"; as_owner "$work/mine.s"; chmod 200 "$work/mine.s"
changes="./mine.s" check append_without_read_permission ok ROM rom.nes FINISH 2 APPEND mine.s
chmod 600 "$work/mine.s"
expect_file append_without_read_permission mine.s "keep\\r\\n$listing"

many=(ROM rom.nes FINISH 2 OUT many.s)
for _ in $(seq 995); do many+=(label); done
changes="./many.s" check command_line_of_1000_arguments ok "${many[@]}"
expect_file command_line_of_1000_arguments many.s "$listing"

if [ "$failures" -ne 0 ]; then
  echo "$failures bad-input case(s) failed"
  exit 1
fi
echo "all bad-input cases passed"
