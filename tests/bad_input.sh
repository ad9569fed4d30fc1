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
  local before after code started elapsed wrap=()
  local -a trace=(${tracer:-})
  [ -n "${limit:-}" ] && wrap=(bash -c 'ulimit -v "$0" && exec "$@"' "$limit")
  before=$(snapshot | grep -a -v -F -f <(printf '%s\n' ${changes:-/nothing/}) || true)
  started=$(date +%s)
  (cd "$work" && timeout 30 /usr/bin/time -f %M -o "$work/.run.peak" \
    "${trace[@]}" "${wrap[@]}" \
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
  [ -z "${cause:-}" ] || grep -q -F "$cause" "$work/.run.err" || problem="$problem; no cause \"$cause\""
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
long_name=$(head -c 300 /dev/zero | tr '\0' a).s
cause="cannot create \"$long_name\": File name too long" \
  check out_name_longer_than_name_max fail ROM rom.nes FINISH 2 OUT "$long_name"
# 64tass places code below $10000 only: nothing written past it.
cause="64TASS cannot place addresses past \$FFFF" \
  check tass64_range_past_ffff fail ROM rom.nes FINISH 2 ORG FFFF 64TASS OUT far.s
cause="ACME cannot place addresses past \$FFFF" \
  check acme_range_past_ffff fail ROM rom.nes FINISH 2 ORG FFFF ACME OUT far.s
# dasm writes at most 640 KiB, xa what its memory holds: refused before
# anything is written, the listing there kept.
{ printf 'NES\x1a\x40\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00'
  head -c $((64 * 16384)) /dev/zero; } > "$work/big.nes"
printf 'mine\r\n' > "$work/kept.s"; as_owner "$work/big.nes" "$work/kept.s"
cause="DASM builds at most 640 KiB in one run; this listing holds 1025 KiB" \
  check dasm_past_640_kib fail ROM big.nes NES DASM OUT kept.s
cause="XA cannot assemble this listing in one run: it needs about" \
  check xa_past_its_memory fail ROM big.nes NES TRACE XA OUT kept.s
rm -f "$work/big.nes" "$work/kept.s"
# Any FRAMES ends: a program that loops for ever runs the most a run
# takes, with a warning (not under sanitizers, which run it far slower).
if [ -z "${QUARNEL_SANITIZED:-}" ]; then
  { printf '\xe8\x4c\x00\x00'; head -c 65532 /dev/zero; } > "$work/loop.bin"
  as_owner "$work/loop.bin"
  changes="./loop.s" max_seconds=25 \
    cause='FRAMES FFFFFFFF is longer than a run may take: the program runs 3000 frames' \
    check frames_have_an_end ok ROM loop.bin FINISH 10000 TRACE FRAMES FFFFFFFF OUT loop.s
  rm -f "$work/loop.bin" "$work/loop.s"
fi
# The HTML page never replaces an input or the listing.
nop_rts game.html
cause='the HTML page would write over the ROM image "game.html"' \
  check html_page_over_the_rom fail ROM game.html FINISH 2 OUT game.s HTML
nop_rts rom.nes
cause='the HTML page would write over the listing "page.html"' \
  check html_page_over_the_listing fail ROM rom.nes FINISH 2 OUT page.html HTML
rm -f "$work/game.html"
# Two outputs that are one file, by a link of either kind: refused before
# anything is written.
printf 'NES\x1a\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00' > "$work/g.nes"
head -c 16378 /dev/zero | tr '\0' '\352' >> "$work/g.nes"
printf '\x00\xc0\x00\xc0\x00\xc0' >> "$work/g.nes"
printf 'old\r\n' > "$work/g.s"; printf 'old\r\n' > "$work/g.html"
as_owner "$work"/g.*
while read -r name link to extra cause; do
  rm -f "$work/$name"; (cd "$work" && ln $link "$to" "$name")
  cause="$cause" check "outputs_one_file_$name$link" fail ROM g.nes NES TRACE LABEL ${extra//,/ } OUT g.s
  rm -f "$work/$name"; printf 'old\r\n' > "$work/$name"; as_owner "$work/$name"
done <<'ROWS'
g.mlb -s g.s EXPORT the exported labels would write over the listing "g.s"
g.mlb -P g.s EXPORT the exported labels would write over the listing "g.s"
g.mlb -s g.html EXPORT,HTML the HTML page would write over the exported labels "g.mlb"
g.html -s g.s HTML the HTML page would write over the listing "g.s"
g.s -s g.html HTML the HTML page would write over the listing "g.s"
ROWS
rm -f "$work"/g.*
# A load-address file needs its address and one byte more.
printf '\x01\x08' > "$work/short.prg"; as_owner "$work/short.prg"
cause='cannot list "short.prg": a load-address file (PRG) holds its address in 2 bytes, then at least one more; this one holds 2' \
  check prg_of_two_bytes fail ROM short.prg PRG
rm -f "$work/short.prg"
changes="./far.s" check range_far_past_image ok ROM rom.nes START FFFFFF00 FINISH FFFFFFFF OUT far.s
expect_file range_far_past_image far.s '\r\n\r\n#org $0000, $FFFFFF00'
rm -f "$work/far.s"
changes="./far.s" check data_range_far_past_image ok ROM rom.nes START FFFFFF00 FINISH FFFFFFFF DATA OUT far.s
expect_file data_range_far_past_image far.s '\r\n#org $0000, $FFFFFF00, $FF\t\t;; \r\n'

mkdir "$work/readonly"; as_owner "$work/readonly"; chmod 555 "$work/readonly"
cause='cannot create "readonly/x.s"' check out_into_read_only_directory fail ROM rom.nes FINISH 2 OUT readonly/x.s
[ -e "$work/rom.s" ] && { echo "FAIL out_into_read_only_directory: rom.s was created"; failures=$((failures + 1)); }

# The ROM survives every spelling of itself as the output, in either order.
mkdir "$work/d"; as_owner "$work/d"
ln -s rom.nes "$work/link.nes"; ln "$work/rom.nes" "$work/hard.nes"
over='would write over the ROM image'
cause=$over check out_is_the_rom fail ROM rom.nes FINISH 2 OUT rom.nes
cause=$over check out_before_rom fail OUT rom.nes ROM rom.nes FINISH 2
cause=$over check append_is_the_rom fail ROM rom.nes APPEND ./d/../rom.nes
cause=$over check out_is_the_rom_by_absolute_path fail ROM "$work/rom.nes" OUT rom.nes
cause=$over check out_is_a_symlink_to_the_rom fail ROM rom.nes OUT link.nes
cause=$over check out_is_a_hard_link_to_the_rom fail OUT hard.nes ROM rom.nes
cause=$over check append_hard_link_rom_symlink fail APPEND hard.nes ROM link.nes
rm -f "$work/link.nes" "$work/hard.nes"

# On POSIX "\" is part of a name: the listing lies beside the ROM.
nop_rts 'sub\game.nes'; mkdir "$work/sub"; as_owner "$work/sub"
# (md5sum writes such names with the backslash doubled.)
changes='sub\\game.s' check backslash_is_part_of_the_name ok ROM 'sub\game.nes' FINISH 2
expect_file backslash_is_part_of_the_name 'sub\game.s' "$listing"
[ -z "$(ls -A "$work/sub")" ] || { echo "FAIL backslash_is_part_of_the_name: wrote into sub/"; failures=$((failures + 1)); }

# A file that misreports its size lists the bytes it delivers.
changes="./proc.s" check rom_reports_size_0 ok ROM /proc/version FINISH 2 DATA OUT proc.s
expect_file rom_reports_size_0 proc.s '\r\n#org $0000, $00000000, $02\t\t;; \r\n\t\t\t#byte $4C\t\t\t;; 0000 00000000\t;; \r\n\t\t\t#byte $69\t\t\t;; 0001 00000001\t;; \r\n'

# Nothing waits on a FIFO: a FIFO ROM fails at once; a FIFO as the default
# output is only ever written.
mkfifo "$work/fifo.nes"; as_owner "$work/fifo.nes"
max_seconds=5 cause="not a regular file" check rom_is_a_fifo fail ROM fifo.nes FINISH 2
nop_rts piped.nes; mkfifo "$work/piped.s"; as_owner "$work/piped.s"
(cat "$work/piped.s" > "$work/got.s") &
reader=$!
changes="./got.s" max_seconds=5 check default_output_is_a_fifo ok ROM piped.nes FINISH 2
wait "$reader"
expect_file default_output_is_a_fifo got.s "$listing"
rm -f "$work/fifo.nes" "$work/piped.s" "$work/got.s"

# Closed standard descriptors are not handed to the output.
(cd "$work" && "${as_user[@]}" "$quarnel" ROM rom.nes FINISH 2 OUT closed.s ABOUT \
  < /dev/null > /dev/null 2>&-)
expect_file standard_error_closed closed.s "$listing"

# Out of memory fails the job and touches no file (not under sanitizers,
# which need more address space than the limit leaves).
if [ -z "${QUARNEL_SANITIZED:-}" ]; then
  perl -e 'print "\xd0\xfe" x (32 << 20)' > "$work/branches.nes"; as_owner "$work/branches.nes"
  printf 'keep\r\n' > "$work/kept.s"; as_owner "$work/kept.s"
  limit=110000 cause="not enough memory" check out_of_memory fail ROM branches.nes FINISH 4000000 LABEL OUT kept.s
  rm -f "$work/branches.nes"
fi

# The build line (the listing's first line) never writes over the ROM, the
# listing or another input: the names it makes step aside (g_2.o). A name
# that an assembler would read as an option or a file of options is
# written ./-x, ./@x. Run where the assembler is at hand: the inputs stay
# as they were, the file rebuilt is the ROM, the assembler says nothing.
{ printf 'NES\x1a\x02\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00'
  head -c 32762 /dev/zero | tr '\0' '\352'; printf '\x00\x80\x00\x80\x00\x80'; } > "$work/g.nes"
{ printf 'NES\x1a\x08\x00\x20\x00\x00\x00\x00\x00\x00\x00\x00\x00'
  for bank in 0 1 2 3 4 5 6 7; do
    head -c 16378 /dev/zero | tr '\0' '\352'; printf '\x00\xc0\x00\xc0\x00\xc0'
  done; } > "$work/g128.nes"
while read -r rom out keywords want; do
  rm -f "$work"/*.o "$work"/*.part? "$work"/*.rebuilt*
  case $rom in
    g.o) cp "$work/g.nes" "$work/g.o" ;;
    g.part0) cp "$work/g128.nes" "$work/g.part0" ;;
  esac
  printf 'P:0010:start\r\n' > "$work/l.o"; head -c 131072 /dev/zero > "$work/l.part1"
  [ "$out" = linked.s ] && ln -s g.nes "$work/linked.o"
  as_owner "$work"/g.* "$work"/g128.nes "$work"/l.*
  name="build_line_${rom}_${out}_${keywords//,/_}"
  (cd "$work" && "${as_user[@]}" "$quarnel" ROM "$rom" NES TRACE LABEL ${keywords//,/ } OUT "$out" \
    > /dev/null 2> "$work/.run.err")
  line=$(head -n 1 "$work/$out" | tr -d '\r')
  [[ $line == *"$want"* ]] ||
    { echo "FAIL $name: first line [$line], wanted [$want]"; failures=$((failures + 1)); continue; }
  # shellcheck disable=SC2086
  command -v "$(set -- ${line#; }; echo "$1")" > /dev/null || { echo "ok $name"; continue; }
  before=$(cd "$work" && md5sum -- "$rom" "$out" l.o l.part1 g.nes)
  (cd "$work" && "${as_user[@]}" sh -c "${line#; }" > /dev/null 2> "$work/.run.err")
  code=$?
  rebuilt=$(sed -E 's/.*(-o ?|> )([^ ]+).*/\2/' <<< "$line")
  if [ "$code" != 0 ] || [ -s "$work/.run.err" ] ||
     [ "$before" != "$(cd "$work" && md5sum -- "$rom" "$out" l.o l.part1 g.nes)" ] ||
     ! cmp -s "$work/$rebuilt" "$work/$rom"; then
    echo "FAIL $name: built with exit $code, $(head -c 200 "$work/.run.err")"
    failures=$((failures + 1))
  else echo "ok $name"; fi
done <<'ROWS'
g.o g.s CA65 ca65 g.s -o g_2.o &&
g.nes g.o CA65 ca65 g.o -o g_2.o &&
g.nes g.rebuilt.nes 64TASS 64tass -q --flat -Wno-wrap-pc -o g.rebuilt_2.nes g.rebuilt.nes
g.nes l.s CA65,SYMBOLS,l.o ca65 l.s -o l_2.o &&
g.nes linked.s CA65 ca65 linked.s -o linked_2.o &&
g128.nes l.s ACME,CDL,l.part1 -o l_2.part1 l.s
g.part0 g.s ACME -o g_2.part0 g.s
g.nes @x.s CA65 ca65 ./@x.s -o ./@x.o &&
g.nes -x.s XA xa -M -o g.rebuilt.nes ./-x.s
g.nes --output=x.s DASM dasm "./--output=x.s" -f3
ROWS
rm -f "$work"/*.o "$work"/*.part? "$work"/*.rebuilt* "$work"/g.* "$work"/g128.* "$work"/l.* \
  "$work"/@x.* "$work"/-x.* "$work"/--output=x.s "$work"/*_2.* "$work"/linked.*
# An assembler's limit is met before the first byte goes out, also to a
# stream, and the message names the assemblers that take the listing.
{ printf 'NES\x1a\x10\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00'
  head -c $((16 * 16384)) /dev/urandom; } > "$work/r256.nes"
{ printf 'NES\x1a\x40\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00'
  head -c $((64 * 16384)) /dev/zero; } > "$work/z1m.nes"
as_owner "$work/r256.nes" "$work/z1m.nes"
cause='KB; CA65, 64TASS and DASM build it; ACME builds it in parts' \
  check xa_limit_before_a_stream fail ROM r256.nes NES XA OUT -
[ -s "$work/.run.out" ] && { echo "FAIL xa_limit_before_a_stream: $(wc -c < "$work/.run.out") bytes went out"; failures=$((failures + 1)); }
cause='this listing holds 1025 KiB; CA65 and 64TASS build it; ACME builds it in parts' \
  check dasm_limit_names_the_others fail ROM z1m.nes NES DASM OUT -
rm -f "$work"/r256.* "$work"/z1m.*
# EXPORT makes no FCEUX file for a page without labels, but empties an old
# one so that no stale label is left.
{ printf 'NES\x1a\x04\x00\x20\x00\x00\x00\x00\x00\x00\x00\x00\x00'
  head -c 49152 /dev/zero; head -c 16378 /dev/zero | tr '\0' '\352'; printf '\x00\xc0\x00\xc0\x00\xc0'; } > "$work/ux.nes"
printf '$8000#stale#\r\n' > "$work/ux.nes.1.nl"; as_owner "$work/ux.nes" "$work/ux.nes.1.nl"
changes="./ux.s ./ux.mlb ./ux.hints ./ux.nes.1.nl ./ux.nes.3.nl" check export_pages_without_labels ok ROM ux.nes NES TRACE LABEL EXPORT OUT ux.s
made=$(cd "$work" && ls ux.* | tr '\n' ' ')
[ "$made" = "ux.hints ux.mlb ux.nes ux.nes.1.nl ux.nes.3.nl ux.s " ] && [ ! -s "$work/ux.nes.1.nl" ] ||
  { echo "FAIL export_pages_without_labels: [$made], ux.nes.1.nl $(wc -c < "$work/ux.nes.1.nl") bytes"; failures=$((failures + 1)); }
rm -f "$work"/ux.*

# Runs at once on one output: each listing lands whole.
head -c 1048576 /dev/urandom > "$work/random.nes"; as_owner "$work/random.nes"
run() { (cd "$work" && "${as_user[@]}" "$quarnel" ROM random.nes FINISH 100000 LABEL ADDRESS "$@" 2>/dev/null); }
run ORG 0 OUT alone0.s; run ORG 8000 OUT alone8.s
printf 'keep\r\n' > "$work/shared.s"; as_owner "$work/shared.s"
run ORG 0 APPEND shared.s & run ORG 8000 APPEND shared.s & wait
cat "$work/alone0.s" "$work/alone8.s" > "$work/one_way"; cat "$work/alone8.s" "$work/alone0.s" > "$work/other_way"
if ! { cmp -s <(tail -c +7 "$work/shared.s") "$work/one_way" || cmp -s <(tail -c +7 "$work/shared.s") "$work/other_way"; } ||
   [ "$(head -c 6 "$work/shared.s")" != $'keep\r' ]; then
  echo "FAIL concurrent_appends: the listings are not whole"; failures=$((failures + 1))
else echo "ok concurrent_appends"; fi
run ORG 0 OUT both.s & run ORG 8000 OUT both.s & wait
if cmp -s "$work/both.s" "$work/alone0.s" || cmp -s "$work/both.s" "$work/alone8.s"; then
  echo "ok concurrent_outs"
else echo "FAIL concurrent_outs: the output is a mixture"; failures=$((failures + 1)); fi
rm -f "$work"/random.nes "$work"/alone?.s "$work"/shared.s "$work"/both.s "$work"/one_way "$work"/other_way

nop_rts rom.nes
printf 'keep\r\n' > "$work/mine.s"; as_owner "$work/mine.s"; chmod 200 "$work/mine.s"
changes="./mine.s" check append_without_read_permission ok ROM rom.nes FINISH 2 APPEND mine.s
chmod 600 "$work/mine.s"
expect_file append_without_read_permission mine.s "keep\\r\\n$listing"

# A listing of nothing never replaces or extends a file the user has, by
# default, OUT or APPEND; a file that is not there is still created.
printf 'mine\r\n' > "$work/rom.s"; as_owner "$work/rom.s"
for nothing in "ABOUT" "FINISH 1 START 2" "FINISH 2 R3000A" "START 40 FINISH 50" \
    "FINISH 2 R3000A OUT rom.s" "START 2 FINISH 1 APPEND rom.s"; do
  cause='rom.s" is left as it was' check "nothing_keeps_rom.s_${nothing// /_}" ok ROM rom.nes $nothing
done
expect_file nothing_keeps_the_file rom.s 'mine\r\n'
rm -f "$work/rom.s"
changes="./rom.s" check nothing_creates_a_new_file ok ROM rom.nes START 2 FINISH 1
expect_file nothing_creates_a_new_file rom.s '\r\n\r\n#org $0000, $00000002'
rm -f "$work/rom.s"

many=(ROM rom.nes FINISH 2 OUT many.s)
for _ in $(seq 995); do many+=(label); done
changes="./many.s" check command_line_of_1000_arguments ok "${many[@]}"
expect_file command_line_of_1000_arguments many.s "$listing"

# NES: a file that is no iNES file fails before anything is written, and
# names the file and the offset.
nop_rts notnes.nes
cause='"notnes.nes" is not an iNES file: it does not begin with NES and $1A (offset 0)' \
  check nes_without_signature fail ROM notnes.nes NES
printf 'NES\x1a\x02\x01' > "$work/short.nes"; head -c 4106 /dev/zero >> "$work/short.nes"; as_owner "$work/short.nes"
cause='its header names 32768 bytes of PRG and 8192 of CHR, but the file ends at 4112 (offset 4)' \
  check nes_shorter_than_its_header fail ROM short.nes NES OUT x.s
printf 'NES\x1a' > "$work/tiny.nes"; as_owner "$work/tiny.nes"
cause='it is shorter than a 16-byte header (offset 4)' check nes_header_cut fail ROM tiny.nes NES
rm -f "$work/notnes.nes" "$work/short.nes" "$work/tiny.nes"
# NES 2.0 sizes in the exponent form: PRG of 3 and 5 bytes, and a 1-byte
# bank placed where its vectors would lie past it.
for prg in 3:1 5:2; do
  { printf 'NES\x1a'; printf "\\x0${prg#*:}"
    printf '\x00\x00\x08\x00\x0f\x00\x00\x00\x00\x00\x00'
    printf '\xea\xea\xea\xea\xea'; } > "$work/odd.nes"; as_owner "$work/odd.nes"
  for mode in "NES TRACE" "NES TRACE EXPORT CA65" "NES WINDOW 0:FFFD TRACE"; do
    changes="./odd.s ./odd.nes.0.nl ./odd.nes.ram.nl ./odd.mlb ./odd.hints" \
      check "nes2_prg_of_${prg%:*}_bytes_${mode// /_}" ok ROM odd.nes $mode OUT odd.s
  done
done
{ printf 'NES\x1a\x00\x00\x00\x08\x00\x0f\x00\x00\x00\x00\x00\x00\xea'; } > "$work/odd.nes"
changes="./odd.s" check nes2_prg_of_1_byte_at_fffb ok ROM odd.nes NES WINDOW 0:FFFB TRACE OUT odd.s
rm -f "$work"/odd.*
# Routines that wait on a port, called from every instruction of 255
# switched banks: the trace stays quick.
python3 -c "
import sys
bank = bytes.fromhex('20F0FF') * 5456 + bytes.fromhex('2C022010FB60') + bytes(4) + bytes.fromhex('00C000C000C0')
sys.stdout.buffer.write(b'NES\x1a\xff\x00\x20\x00' + bytes(8) + bank * 255)" > "$work/wait.nes"
as_owner "$work/wait.nes"
max_seconds=$([ -n "${QUARNEL_SANITIZED:-}" ] && echo 60 || echo 2) changes="./wait.s" \
  check trace_of_routines_that_wait_on_a_port ok ROM wait.nes NES TRACE LABEL OUT wait.s
rm -f "$work"/wait.*
# A code/data log of the wrong size fails before anything is written.
nop_rts rom2.nes; printf '\x01' > "$work/one.cdl"; as_owner "$work/one.cdl"
cause='cannot use the code/data log "one.cdl": it holds 1 bytes, but a FCEUX log of this ROM holds 2' \
  check cdl_of_the_wrong_size fail ROM rom2.nes FINISH 2 CDL one.cdl OUT y.s
# PRG of 24 KiB (NES 2.0, MMC1): its log covers the half bank too.
{ printf 'NES\x1a\x35\x01\x10\x08\x00\x0f\x00\x00\x00\x00\x00\x00'
  head -c 32768 /dev/zero | tr '\0' '\352'; } > "$work/p24.nes"
head -c 32768 /dev/zero > "$work/p24.cdl"; as_owner "$work/p24.nes" "$work/p24.cdl"
changes="./p24.s" check cdl_of_24_kib_of_prg ok ROM p24.nes NES CDL p24.cdl OUT p24.s
rm -f "$work"/p24.*
cause='cannot read the code/data log "none.cdl": No such file or directory' \
  check cdl_missing fail ROM rom2.nes FINISH 2 CDL none.cdl OUT y.s
printf 'P:0000:start\nP:xyz:bad\n' > "$work/bad.mlb"; as_owner "$work/bad.mlb"
cause='cannot read the label file "bad.mlb": its address is no hexadecimal number (line 2)' \
  check symbols_with_a_bad_line fail ROM rom2.nes FINISH 2 SYMBOLS bad.mlb OUT y.s
rm -f "$work/rom2.nes" "$work/one.cdl" "$work/bad.mlb"

# Hints: a bad line, a place the file does not hold, two lines that say
# different things of one byte, a name no assembler takes; nothing written.
hints() { printf "$2" > "$work/$1"; as_owner "$work/$1"; }
nop_rts rom2.nes
{ printf 'NES\x1a\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00'
  head -c 16384 /dev/zero | tr '\0' '\352'; } > "$work/one.nes"; as_owner "$work/one.nes"
hints bad.hints 'code 0\nfoo 1\n'
cause='cannot read the hints file "bad.hints": "foo" is no directive (code, data, bytes, words, pointers, jumps, rts, split, text, inline, noreturn, label, comment, window) (line 2)' \
  check hints_unknown_directive fail ROM rom2.nes FINISH 2 HINTS bad.hints OUT y.s
hints far.hints '; far\ndata 1-2\n'
cause='cannot use the hints file "far.hints": $1-$2 lies outside the file, which holds $0-$1 (line 2)' \
  check hints_past_the_file fail ROM rom2.nes FINISH 2 HINTS far.hints OUT y.s
hints bank.hints 'code 5:C000\n'
cause='cannot use the hints file "bank.hints": the ROM holds no PRG bank 5 (it holds 1) (line 1)' \
  check hints_bank_not_in_the_rom fail ROM one.nes NES HINTS bank.hints OUT y.s
hints cross.hints 'data 0:BFF0-C00F\n'
cause='cannot use the hints file "cross.hints": $BFF0-$C00F runs past the end of PRG bank 0 (line 1)' \
  check hints_range_across_banks fail ROM one.nes NES HINTS cross.hints OUT y.s
hints both.hints 'code 0-1\ndata 1\n'
cause='cannot read the hints file "both.hints": it says data where line 1 says code (line 2)' \
  check hints_contradict fail ROM rom2.nes FINISH 2 HINTS both.hints OUT y.s
hints name.hints 'label 0 two words\n'
hints good.hints 'label 0 start\n'
cause='cannot read the hints file "name.hints": write label ADDRESS NAME [; comment] (line 1)' \
  check hints_name_of_two_words fail ROM rom2.nes FINISH 2 HINTS name.hints OUT y.s
hints lda.hints 'label 0 LDA\n'
cause='cannot use the hints file "lda.hints": "LDA" is no label the assemblers take; write "LDA_" (line 1)' \
  check hints_name_is_a_mnemonic fail ROM rom2.nes FINISH 2 CA65 HINTS lda.hints OUT y.s
{ printf 'label 0 '; head -c 300000 /dev/zero | tr '\0' 'a'; printf '\n'; } > "$work/long.hints"
as_owner "$work/long.hints"
cause='cannot read the hints file "long.hints": its name is longer than 255 characters (line 1)' \
  check hints_name_of_300000_characters fail ROM rom2.nes FINISH 2 HINTS long.hints OUT y.s
cause='cannot read the hints file "none.hints": No such file or directory' \
  check hints_missing fail ROM rom2.nes FINISH 2 HINTS none.hints OUT y.s
cause='the listing would write over the hints file "good.hints"; choose another OUT' \
  check out_is_the_hints_file fail ROM rom2.nes FINISH 2 HINTS good.hints OUT good.hints
rm -f "$work"/*.hints "$work/one.nes" "$work/rom2.nes"

# Label files and logs are inputs as the ROM is: no output replaces or
# appends to one, however it is spelled.
nop_rts rom3.nes; printf 'P:0000:start\n' > "$work/names.mlb"; head -c 2 /dev/zero > "$work/log.cdl"
ln -s log.cdl "$work/log_link.cdl"; as_owner "$work/names.mlb" "$work/log.cdl"
cause='the listing would write over the label file "names.mlb"; choose another OUT' \
  check out_is_the_label_file fail ROM rom3.nes FINISH 2 SYMBOLS names.mlb OUT names.mlb
cause='the listing would write over the label file "names.mlb"; choose another APPEND' \
  check append_is_the_label_file fail ROM rom3.nes FINISH 2 SYMBOLS names.mlb APPEND ./names.mlb
cause='the listing would write over the code/data log "log.cdl"' \
  check out_is_the_code_data_log fail ROM rom3.nes FINISH 2 CDL log.cdl OUT log.cdl
cause='the listing would write over the code/data log "log.cdl"' \
  check out_is_a_link_to_the_code_data_log fail ROM rom3.nes FINISH 2 CDL log.cdl OUT log_link.cdl
# The exported labels follow the listing's rules: nothing over an input,
# nothing written when one of them cannot be.
{ printf 'NES\x1a\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00'
  printf '\xea\x60'; head -c 16378 /dev/zero; printf '\x00\x80\x00\x80\x00\x80'; } > "$work/ines.nes"
as_owner "$work/ines.nes"
cause='the exported labels would write over the label file "names.mlb"; choose another OUT' \
  check export_over_the_label_file fail ROM ines.nes NES TRACE LABEL EXPORT SYMBOLS names.mlb OUT names.s
cause='the exported labels would write over the listing "x.mlb"; choose another OUT' \
  check export_over_the_listing fail ROM ines.nes NES TRACE LABEL EXPORT OUT x.mlb
rm -f "$work/ines.nes"
cp "$work/rom3.nes" "$work/rom3.orig"
(cd "$work" && "${as_user[@]}" "$quarnel" ROM rom3.nes FINISH 2 OUT /dev/stdout >> rom3.nes 2> "$work/.run.err")
if cmp -s "$work/rom3.nes" "$work/rom3.orig" && grep -q 'would write over the ROM image' "$work/.run.err"; then
  echo "ok out_is_standard_output_into_the_rom"
else echo "FAIL out_is_standard_output_into_the_rom"; failures=$((failures + 1)); fi
rm -f "$work/rom3.orig"
rm -f "$work/log_link.cdl"

# A link swapped while runs go on never turns the ROM into a listing.
head -c 256 /dev/urandom > "$work/race_rom.bin"; cp "$work/race_rom.bin" "$work/race_rom.orig"
printf 'plain\n' > "$work/plain.s"; as_owner "$work/race_rom.bin" "$work/plain.s"
(cd "$work" && for _ in $(seq 2000); do ln -sfn race_rom.bin race.s; ln -sfn plain.s race.s; done) &
swapper=$!
for _ in $(seq 150); do
  (cd "$work" && "${as_user[@]}" "$quarnel" ROM race_rom.bin FINISH 100 OUT race.s > /dev/null 2>&1)
done
wait "$swapper"
if cmp -s "$work/race_rom.bin" "$work/race_rom.orig"; then echo "ok swapped_link_race"
else echo "FAIL swapped_link_race: the ROM was replaced"; failures=$((failures + 1)); fi
rm -f "$work"/race_rom.* "$work/plain.s" "$work/race.s"

# Standard streams and pipes named as files are written directly.
for name in /dev/stdout /dev/fd/1 /proc/self/fd/1; do
  got=$(cd "$work" && "${as_user[@]}" "$quarnel" ROM rom3.nes FINISH 2 OUT "$name" 2>&1 | od -An -c | tr -d ' \n')
  want=$(printf '%b' "$listing" | od -An -c | tr -d ' \n')
  if [ "$got" = "$want" ]; then echo "ok out_is_$name"
  else echo "FAIL out_is_$name: $got"; failures=$((failures + 1)); fi
done
(cd "$work" && "${as_user[@]}" "$quarnel" ROM rom3.nes FINISH 2 OUT >(cat > "$work/substituted.s") 2> /dev/null)
sleep 0.5
expect_file out_is_a_process_substitution substituted.s "$listing"
rm -f "$work/substituted.s"

# A file the user could not open for writing is not replaced, as shell ">"
# would not.
printf 'keep\r\n' > "$work/ro.s"; chmod 444 "$work/ro.s"
cause='cannot write over "ro.s": Permission denied' \
  check out_over_a_read_only_file fail ROM rom3.nes FINISH 2 OUT ro.s
rm -f "$work/ro.s"
# A read-only ROM as OUT is still named as the ROM.
cp "$work/rom3.nes" "$work/ro_rom.nes"; chmod 444 "$work/ro_rom.nes"
cause='the listing would write over the ROM image "ro_rom.nes"' \
  check out_is_a_read_only_rom fail ROM ro_rom.nes FINISH 2 OUT ro_rom.nes
rm -f "$work/ro_rom.nes"

# Label files: a name too long for any assembler, a huge file, many
# repeats; none may crash, hang or eat memory.
printf 'P:0000:%s\n' "$(head -c 65500 /dev/zero | tr '\0' a)" > "$work/long.mlb"
printf '$0000#%s#\n' "$(head -c 70000 /dev/zero | tr '\0' b)" > "$work/long.nl"
as_owner "$work/long.mlb" "$work/long.nl"
cause='cannot read the label file "long.mlb": its name is longer than 255 characters (line 1)' \
  check symbols_name_of_65500_characters fail ROM rom3.nes FINISH 2 LABEL COMMENT SYMBOLS long.mlb OUT y.s
cause='cannot read the label file "long.nl": its name is longer than 255 characters (line 1)' \
  check symbols_nl_name_of_70000_characters fail ROM rom3.nes FINISH 2 CA65 SYMBOLS long.nl OUT y.s
truncate -s 2047M "$work/huge.mlb"; truncate -s 2047M "$work/huge.cdl"; as_owner "$work/huge.mlb" "$work/huge.cdl"
max_seconds=3 max_kib=65536 cause='cannot read the label file "huge.mlb": it holds more than 67,108,864 bytes' \
  check symbols_sparse_2_gib fail ROM rom3.nes FINISH 2 SYMBOLS huge.mlb OUT y.s
max_seconds=3 max_kib=65536 cause='cannot use the code/data log "huge.cdl": it holds more than 11 bytes' \
  check cdl_sparse_2_gib fail ROM rom3.nes FINISH 2 CDL huge.cdl OUT y.s
rm -f "$work/huge.mlb" "$work/huge.cdl" "$work/long.mlb" "$work/long.nl"
yes R:0010:counter | head -n 40000 > "$work/repeated.mlb"; as_owner "$work/repeated.mlb"
max_seconds=3 changes="./y.s" check symbols_40000_repeats ok ROM rom3.nes FINISH 2 SYMBOLS repeated.mlb OUT y.s
rm -f "$work/repeated.mlb" "$work/y.s" "$work/names.mlb" "$work/log.cdl"

# A failed write, a full disk or a stop leaves the output as it was and no
# temporary file beside it; the cause names the system's error.
head -c 16777216 /dev/urandom > "$work/big.nes"; as_owner "$work/big.nes"
printf 'keep\r\n' > "$work/w.s"; as_owner "$work/w.s"
# Temporary files are hidden names beside the target.
only_inputs() {
  local left
  left=$(cd "$work" && ls -A | grep '^\.' | grep -v -E '^\.(bin|run\..*)$' || true)
  [ -z "$left" ] || { echo "FAIL $1: left behind: $left"; failures=$((failures + 1)); }
}
# (Not under sanitizers, whose own tracer and writes strace upsets.)
if [ -z "${QUARNEL_SANITIZED:-}" ] && strace -f -qq -o /dev/null true 2> /dev/null; then
  tracer="strace -f -qq -o /dev/null -e inject=write:error=EIO:when=3" \
    cause='cannot write "w.s": Input/output error' \
    check write_fails_midway fail ROM big.nes FINISH 40000 LABEL COMMENT OUT w.s
  only_inputs write_fails_midway
  # Where the unnamed file cannot be linked (no /proc), a hidden one
  # stands in, and goes as well.
  tracer="strace -f -qq -o /dev/null -e inject=access:error=ENOENT -e inject=write:error=EIO:when=3" \
    cause='cannot write "w.s": Input/output error' \
    check hidden_file_write_fails fail ROM big.nes FINISH 40000 LABEL COMMENT OUT w.s
  only_inputs hidden_file_write_fails
  # The stat of the output (the last one) fails: the guard fails closed.
  (cd "$work" && strace -f -qq -e trace=newfstatat -o "$work/.run.trace" \
    "${as_user[@]}" "$quarnel" ROM rom.nes FINISH 2 OUT rom.nes > /dev/null 2>&1)
  last=$(grep -c 'newfstatat(' "$work/.run.trace")
  tracer="strace -f -qq -o /dev/null -e inject=newfstatat:error=EIO:when=$last" \
    cause='cannot tell whether "rom.nes" is the ROM image: Input/output error' \
    check guard_cannot_read_the_output fail ROM rom.nes FINISH 2 OUT rom.nes
  # An undo that fails is said, with what is left.
  printf 'keep\r\n' > "$work/ap.s"; as_owner "$work/ap.s"
  tracer="strace -f -qq -o /dev/null -e inject=write:error=EIO:when=3 -e inject=ftruncate:error=EIO" \
    changes="./ap.s" cause='cannot write "ap.s": Input/output error; the file could not be cut back to its old 6 bytes' \
    check append_cut_back_fails fail ROM big.nes FINISH 40000 LABEL COMMENT APPEND ap.s
  rm -f "$work/ap.s"
  # EXPORT: the listing and its label files are one result. A full disk
  # at the last label file but one, or a stop while they are written,
  # replaces none of them and leaves nothing; a stop while they replace
  # their files waits until all have.
  { printf 'NES\x1a\x04\x00\x40\x00'; head -c 8 /dev/zero
    head -c 65530 /dev/zero | tr '\0' '\352'; printf '\x00\xc0\x00\xc0\x00\xc0'; } > "$work/m.nes"
  result=(m.s m.mlb m.nes.0.nl m.nes.1.nl m.nes.2.nl m.nes.3.nl m.nes.ram.nl)
  for file in "${result[@]}"; do printf 'old\r\n' > "$work/$file"; done
  as_owner "$work"/m.*
  export_job=(ROM m.nes NES TRACE LABEL EXPORT OUT m.s)
  (cd "$work" && strace -f -qq -e trace=write -o "$work/.run.trace" \
    "${as_user[@]}" "$quarnel" "${export_job[@]}" > /dev/null 2>&1)
  writes=$(grep -c 'write(' "$work/.run.trace")
  for file in "${result[@]}"; do printf 'old\r\n' > "$work/$file"; done
  tracer="strace -f -qq -o /dev/null -e inject=write:error=ENOSPC:when=$((writes - 1))" \
    cause='No space left on device' check export_disk_full fail "${export_job[@]}"
  only_inputs export_disk_full
  for mode in "" "-e inject=access:error=ENOENT"; do
    # shellcheck disable=SC2086
    { (cd "$work" && strace -f -qq -o /dev/null $mode -e inject=write:signal=SIGTERM:when=3 \
      "${as_user[@]}" "$quarnel" "${export_job[@]}" > /dev/null 2>&1); } 2> /dev/null
    for file in "${result[@]}"; do
      [ "$(cat "$work/$file")" = $'old\r' ] ||
        { echo "FAIL export_stopped_while_written ($mode): $file replaced"; failures=$((failures + 1)); }
    done
    only_inputs "export_stopped_while_written ($mode)"
    # shellcheck disable=SC2086
    { (cd "$work" && strace -f -qq -o /dev/null $mode -e inject=renameat,renameat2:signal=SIGTERM:when=1 \
      "${as_user[@]}" "$quarnel" "${export_job[@]}" > /dev/null 2>&1); } 2> /dev/null
    for file in "${result[@]}"; do
      [ "$(cat "$work/$file")" != $'old\r' ] ||
        { echo "FAIL export_stopped_while_renamed ($mode): $file kept"; failures=$((failures + 1)); }
      printf 'old\r\n' > "$work/$file"
    done
    only_inputs "export_stopped_while_renamed ($mode)"
  done
  # With the page too: a rename that fails puts back those done before it
  # (a page that was new goes again); a stop while the new files are
  # linked waits until all are in place.
  whole_job=(ROM m.nes NES TRACE LABEL EXPORT HTML OUT m.s)
  for file in "${result[@]}" m.html; do printf 'old\r\n' > "$work/$file"; done
  as_owner "$work"/m.*
  for when in 2 3 5; do
    tracer="strace -f -qq -o /dev/null -e inject=renameat2:error=EIO:when=$when" \
      cause='Input/output error' check "result_rename_${when}_fails" fail "${whole_job[@]}"
    only_inputs "result_rename_${when}_fails"
  done
  rm -f "$work/m.html"
  tracer="strace -f -qq -o /dev/null -e inject=renameat2:error=EIO:when=2 -e inject=renameat:error=EIO:when=2" \
    cause='Input/output error' check result_rename_fails_after_a_new_page fail "${whole_job[@]}"
  only_inputs result_rename_fails_after_a_new_page
  [ ! -e "$work/m.html" ] || { echo "FAIL result_rename_fails_after_a_new_page: m.html left"; failures=$((failures + 1)); }
  { (cd "$work" && strace -f -qq -o /dev/null -e inject=linkat:signal=SIGTERM:when=2 \
    "${as_user[@]}" "$quarnel" "${whole_job[@]}" > /dev/null 2>&1); } 2> /dev/null
  for file in "${result[@]}" m.html; do
    [ "$(head -c 3 "$work/$file")" != old ] ||
      { echo "FAIL result_stopped_while_linked: $file kept"; failures=$((failures + 1)); }
    printf 'old\r\n' > "$work/$file"
  done
  as_owner "$work"/m.*
  only_inputs result_stopped_while_linked
  # A target that cannot be replaced (a mount point) fails the run after
  # the others were replaced: they come back.
  if [ "$(id -u)" = 0 ] && printf 'other\r\n' > "$work/other" &&
     as_owner "$work/other" && mount --bind "$work/other" "$work/m.s" 2> /dev/null; then
    cause='cannot write "m.s": Device or resource busy' \
      check result_listing_is_a_mount_point fail "${whole_job[@]}"
    umount "$work/m.s"
    only_inputs result_listing_is_a_mount_point
    rm -f "$work/other"
  fi
  echo "ok export_is_one_result"
  rm -f "$work"/m.*
  # A mode that cannot be kept fails the job; the file stays as it was.
  printf 'keep\r\n' > "$work/mode.s"; as_owner "$work/mode.s"; chmod 600 "$work/mode.s"
  tracer="strace -f -qq -o /dev/null -e inject=fchmod:error=EPERM" \
    cause='cannot keep the mode of "mode.s": Operation not permitted' \
    check out_mode_cannot_be_kept fail ROM rom.nes FINISH 2 OUT mode.s
  [ "$(stat -c %a "$work/mode.s")" = 600 ] || { echo "FAIL out_mode_cannot_be_kept: mode changed"; failures=$((failures + 1)); }
  only_inputs out_mode_cannot_be_kept
  rm -f "$work/mode.s"
  # Run A creates an APPEND file and is stopped while run B waits on its
  # lock: B's listing still lands in the file.
  rm -f "$work/shared.s"
  (cd "$work" && exec strace -qq -o /dev/null -e trace=write -e inject=write:delay_enter=400000 \
    "${as_user[@]}" "$quarnel" ROM big.nes FINISH 4000 LABEL APPEND shared.s > /dev/null 2>&1) &
  sleep 0.3
  first=$(pgrep -f "quarnel ROM big.nes FINISH 4000 LABEL APPEND" | tail -n 1)
  (cd "$work" && "${as_user[@]}" "$quarnel" ROM rom.nes FINISH 2 APPEND shared.s 2> /dev/null) &
  second=$!
  sleep 0.3
  kill -TERM "$first"
  wait "$second"; code=$?
  wait
  expect_file append_after_its_creator_stopped shared.s "$listing"
  [ "$code" = 0 ] || { echo "FAIL append_after_its_creator_stopped: exit $code"; failures=$((failures + 1)); }
  rm -f "$work/shared.s"
fi

# Root replacing another user's file keeps its owner, group, mode, ACL and
# extended attributes, as sed -i does.
if [ "$(id -u)" = 0 ] && command -v setfacl > /dev/null && command -v getfattr > /dev/null; then
  printf 'keep\r\n' > "$work/acl.s"; chown 1000:1000 "$work/acl.s"; chmod 640 "$work/acl.s"
  if setfacl -m u:nobody:rw "$work/acl.s" 2> /dev/null && setfattr -n user.note -v kept "$work/acl.s" 2> /dev/null; then
    facts() { stat -c '%u %g %a' "$work/acl.s"; getfacl -cp "$work/acl.s"; getfattr -d "$work/acl.s" 2> /dev/null | grep note; }
    before=$(facts)
    (cd "$work" && "$quarnel" ROM rom.nes FINISH 2 OUT acl.s 2> /dev/null)
    after=$(facts)
    if [ "$before" = "$after" ]; then echo "ok out_keeps_owner_mode_acl"
    else echo "FAIL out_keeps_owner_mode_acl: $before / $after"; failures=$((failures + 1)); fi
    expect_file out_keeps_owner_mode_acl acl.s "$listing"
  else echo "skipped out_keeps_owner_mode_acl: no ACLs or extended attributes here"; fi
  rm -f "$work/acl.s"
fi

# A full disk: a small tmpfs where mounting works, else a file size limit.
small=$work/small
mkdir "$small"
if mount -t tmpfs -o size=1m,mode=0777 quarnel-full "$small" 2> /dev/null; then
  full_cause="No space left on device"
  full_limit=()
else
  chmod 777 "$small"
  full_cause="File too large"
  full_limit=(bash -c 'ulimit -f 1024 && exec "$@"' limit)
fi
printf 'keep\r\n' > "$small/out.s"; printf 'keep\r\n' > "$small/log.s"
as_owner "$small/out.s" "$small/log.s"
for keyword in OUT APPEND; do
  target=$small/out.s
  [ "$keyword" = APPEND ] && target=$small/log.s
  (cd "$work" && "${full_limit[@]}" "${as_user[@]}" "$quarnel" ROM big.nes \
    FINISH 100000 LABEL COMMENT ADDRESS $keyword "$target" > /dev/null 2> "$work/.run.err")
  code=$?
  if [ "$code" != 1 ] || ! grep -q -F "$full_cause" "$work/.run.err" ||
     [ "$(cat "$target")" != $'keep\r' ] || [ "$(ls -A "$small" | wc -l)" != 2 ]; then
    echo "FAIL full_disk_$keyword: exit $code, $(head -n 1 "$work/.run.err"), $(ls -A "$small" | tr '\n' ' ')"
    failures=$((failures + 1))
  else echo "ok full_disk_$keyword"; fi
done
umount "$small" 2> /dev/null
rm -rf "$small"

# SIGTERM in the middle of a long listing: the process dies of it and the
# target is as it was.
for keyword in OUT APPEND; do
  (cd "$work" && exec "${as_user[@]}" "$quarnel" ROM big.nes FINISH 1000000 \
    LABEL COMMENT ADDRESS $keyword w.s > /dev/null 2>&1) &
  stopped=$!
  sleep 0.2
  kill -TERM "$stopped"
  wait "$stopped"
  code=$?
  if [ "$code" != 143 ] || [ "$(cat "$work/w.s")" != $'keep\r' ]; then
    echo "FAIL stopped_$keyword: exit $code, w.s $(wc -c < "$work/w.s") bytes"
    failures=$((failures + 1))
  else echo "ok stopped_$keyword"; fi
  only_inputs "stopped_$keyword"
done
# SIGKILL cannot be caught: the new file has no name until the rename.
(cd "$work" && exec "${as_user[@]}" "$quarnel" ROM big.nes FINISH 1000000 \
  LABEL COMMENT ADDRESS OUT w.s > /dev/null 2>&1) &
killed=$!
sleep 0.2
kill -KILL "$killed"
{ wait "$killed"; } 2> /dev/null
[ "$(cat "$work/w.s")" = $'keep\r' ] || { echo "FAIL killed_OUT: w.s changed"; failures=$((failures + 1)); }
only_inputs killed_OUT
rm -f "$work/big.nes" "$work/w.s"

if [ "$failures" -ne 0 ]; then
  echo "$failures bad-input case(s) failed"
  exit 1
fi
echo "all bad-input cases passed"
