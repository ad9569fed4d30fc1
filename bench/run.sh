#!/usr/bin/env bash
# Times Quarnel against cc65's da65 on the same random images and prints
# one table. Run by hand: bash bench/run.sh [RUNS]
# da65 takes at most 64 KiB of address space a run, so images past 32 KiB
# cost it one run per 32 KiB chunk; Quarnel lists the whole image at once.
# The floor is what writing the same listing from memory costs (creating
# the file, 64 KiB writes, closing it), measured in the same run.
# With BEFORE=path/to/an/older/quarnel, that program is timed too, row by
# row, so a change is measured against its predecessor in one run.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/need.sh
need cmake ninja-build g++ cc65 time bc perl
runs=${1:-5}
work=bench/work
mkdir -p "$work"

cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUARNEL_TESTS=OFF > /dev/null
cmake --build build-bench > /dev/null
quarnel=$PWD/build-bench/quarnel
g++ -O2 -o "$work/make_image" bench/make_image.cc
g++ -O2 -o "$work/write_floor" bench/write_floor.cc
before=${BEFORE:-}

now() { date +%s%N; }

# Runs "$@" once; prints "microseconds peak_kib". The files named in
# $fresh are removed first, so no run pays for emptying a large output.
measure_once() {
  local started ended
  # shellcheck disable=SC2086
  [ -z "${fresh:-}" ] || rm -f $fresh
  started=$(now)
  /usr/bin/time -f %M -o "$work/peak" "$@" > /dev/null 2>&1
  ended=$(now)
  echo "$(( (ended - started) / 1000 )) $(cat "$work/peak")"
}

# da65 over a whole image, one run per 32 KiB chunk.
da65_chunks() {
  local image=$1 output=$2 size offset=0 peak=0 this
  size=$(stat -c %s "$image")
  : > "$output"
  while [ "$offset" -lt "$size" ]; do
    cat > "$work/chunk.info" <<INFO
GLOBAL { INPUTNAME "$image"; INPUTOFFS $offset; INPUTSIZE 32768; STARTADDR \$8000; };
INFO
    /usr/bin/time -f %M -o "$work/peak" da65 -i "$work/chunk.info" -o "$work/chunk.s"
    cat "$work/chunk.s" >> "$output"
    this=$(cat "$work/peak")
    [ "$this" -gt "$peak" ] && peak=$this
    offset=$((offset + 32768))
  done
  echo "$peak" > "$work/chunk_peak"
}

# Median of `runs` measurements of "$@": prints "microseconds peak_kib".
median_of() {
  local results=()
  for _ in $(seq "$runs"); do results+=("$("$@")"); done
  printf '%s\n' "${results[@]}" | sort -n | sed -n "$(( (runs + 1) / 2 ))p"
}

da65_chunks_measured() {
  local started ended
  started=$(now)
  da65_chunks "$1" "$2"
  ended=$(now)
  echo "$(( (ended - started) / 1000 )) $(cat "$work/chunk_peak")"
}

# The floor: the listing written from memory into a new file.
floor_once() {
  echo "$("$work/write_floor" "$1" "$2") 0"
}

ratio() { echo "scale=3; $1 / $2" | bc -l; }

printf '%-8s %-34s %10s %10s %12s %8s %8s %10s\n' image tool seconds peak_MiB output_bytes vs_da65 vs_floor null_GB/s
declare -A quarnel_us
for entry in 32K:32768 1M:1048576 16M:16777216; do
  name=${entry%%:*}
  size=${entry##*:}
  image=$work/random_$name.bin
  [ -f "$image" ] || "$work/make_image" "$size" 6502 > "$image"
  finish=$(printf '%X' "$size")

  if [ "$size" -le 32768 ]; then
    read -r peer_us peer_kib < <(median_of measure_once da65 -S 0x8000 -o "$work/da65.s" "$image")
    peer_label="da65 (one run)"
  else
    read -r peer_us peer_kib < <(median_of da65_chunks_measured "$image" "$work/da65.s")
    peer_label="da65 (32 KiB chunks)"
  fi
  peer_bytes=$(stat -c %s "$work/da65.s")

  report() {
    local tool=$1 us=$2 kib=$3 bytes=$4 floor=${5:--} null=${6:--}
    printf '%-8s %-34s %10.3f %10.1f %12d %8s %8s %10s\n' "$name" "$tool" \
      "$(echo "$us / 1000000" | bc -l)" "$(echo "$kib / 1024" | bc -l)" "$bytes" \
      "$(ratio "$us" "$peer_us")" "$floor" "$null"
  }
  report "$peer_label" "$peer_us" "$peer_kib" "$peer_bytes"
  for flags in "" "LABEL COMMENT ADDRESS" "TRACE LABEL COMMENT ADDRESS"; do
    for program in $before "$quarnel"; do
      # An older build may not know TRACE.
      [ "$program" != "$quarnel" ] && [[ $flags == TRACE* ]] && continue
      label="quarnel ${flags:-(no flags)}"
      [ "$program" = "$quarnel" ] || label="before: ${flags:-(no flags)}"
      # shellcheck disable=SC2086
      read -r us kib < <(fresh="$work/quarnel.s" median_of measure_once "$program" \
        ROM "$image" FINISH "$finish" ORG 8000 $flags OUT "$work/quarnel.s")
      read -r floor_us _ < <(median_of floor_once "$work/quarnel.s" "$work/copy.s")
      bytes=$(stat -c %s "$work/quarnel.s")
      # shellcheck disable=SC2086
      read -r null_us _ < <(median_of measure_once "$program" \
        ROM "$image" FINISH "$finish" ORG 8000 $flags OUT /dev/null)
      report "$label" "$us" "$kib" "$bytes" "$(ratio "$us" "$floor_us")" \
        "$(echo "scale=2; $bytes / $null_us / 1000" | bc -l)"
      [ "$program" = "$quarnel" ] || continue
      quarnel_us[$name ${flags:-none}]=$us
      [ "$name" = 1M ] && [ "$flags" = "LABEL COMMENT ADDRESS" ] && da65_1m_ratio=$(ratio "$us" "$peer_us")
    done
  done
done
rm -f "$work/copy.s"

# Whole NES files: a 512 KiB UxROM whose program never waits, so the run
# before tracing spends its whole budget; da65 lists its PRG in 32 KiB runs.
python3 bench/make_busy_nes.py "$work/busy_512K.nes"
tail -c +17 "$work/busy_512K.nes" > "$work/busy_512K.prg"
read -r nes_peer_us _ < <(median_of da65_chunks_measured "$work/busy_512K.prg" "$work/da65.s")
printf '\n%-34s %10s %8s\n' "512 KiB UxROM" seconds vs_da65
printf '%-34s %10.3f %8s\n' "da65 (32 KiB chunks)" "$(echo "$nes_peer_us / 1000000" | bc -l)" 1
declare -A nes_us
for flags in "NES" "NES TRACE" "NES LABEL COMMENT ADDRESS" "NES TRACE LABEL COMMENT ADDRESS"; do
  # shellcheck disable=SC2086
  read -r us _ < <(fresh="$work/quarnel.s" median_of measure_once "$quarnel" \
    ROM "$work/busy_512K.nes" $flags OUT "$work/quarnel.s")
  nes_us[$flags]=$us
  printf '%-34s %10.3f %8s\n' "quarnel $flags" "$(echo "$us / 1000000" | bc -l)" "$(ratio "$us" "$nes_peer_us")"
done

# The worst case for memory: a dense run of branches, every one a target.
perl -e 'print "\xd0\xfe" x (8 << 20)' > "$work/branches_16M.bin"
read -r _ dense_kib < <(fresh="$work/quarnel.s" median_of measure_once "$quarnel" \
  ROM "$work/branches_16M.bin" FINISH 1000000 LABEL COMMENT ADDRESS CA65 OUT "$work/quarnel.s")
rm -f "$work/quarnel.s"

printf '\n%-52s %8s %8s\n' measure value target
printf '%-52s %8s %8s\n' "16M / 1M, LABEL COMMENT ADDRESS" \
  "$(ratio "${quarnel_us[16M LABEL COMMENT ADDRESS]}" "${quarnel_us[1M LABEL COMMENT ADDRESS]}")" "<= 17"
printf '%-52s %8s %8s\n' "1M LABEL COMMENT ADDRESS / da65 loop" "$da65_1m_ratio" "<= 0.05"
printf '%-52s %8s %8s\n' "16M TRACE / no TRACE, LABEL COMMENT ADDRESS" \
  "$(ratio "${quarnel_us[16M TRACE LABEL COMMENT ADDRESS]}" "${quarnel_us[16M LABEL COMMENT ADDRESS]}")" "<= 1.5"
printf '%-52s %8s %8s\n' "512K NES TRACE / NES (the run's whole budget)" \
  "$(ratio "${nes_us[NES TRACE]}" "${nes_us[NES]}")" "<= 2"
printf '%-52s %8s %8s\n' "512K NES TRACE / NES, LABEL COMMENT ADDRESS" \
  "$(ratio "${nes_us[NES TRACE LABEL COMMENT ADDRESS]}" "${nes_us[NES LABEL COMMENT ADDRESS]}")" "<= 2"
printf '%-52s %8.1f %8s\n' "peak MiB, 16 MiB of branches, LABEL COMMENT ADDRESS CA65" \
  "$(echo "$dense_kib / 1024" | bc -l)" "<= 64"

# The command line is split once: 100,000 arguments cost about what 1,000
# do. Passing that many arguments costs the shell and the kernel most of
# the time, so /bin/true with the same arguments is timed too, and the
# difference is what Quarnel itself spends.
printf '\n%-12s %12s %12s %12s %8s\n' arguments quarnel_s true_s own_s ratio
base_us=""
for count in 1000 100000; do
  arguments=(ROM "$work/random_32K.bin" FINISH 100 OUT "$work/arguments.s")
  for _ in $(seq $((count - ${#arguments[@]}))); do arguments+=(LABEL); done
  read -r us _ < <(median_of measure_once "$quarnel" "${arguments[@]}")
  read -r true_us _ < <(median_of measure_once /bin/true "${arguments[@]}")
  own_us=$(( us > true_us ? us - true_us : 0 ))
  [ -n "$base_us" ] || base_us=$(( own_us > 0 ? own_us : 1 ))
  printf '%-12s %12.3f %12.3f %12.3f %8s\n' "$count" "$(echo "$us / 1000000" | bc -l)" \
    "$(echo "$true_us / 1000000" | bc -l)" "$(echo "$own_us / 1000000" | bc -l)" \
    "$(ratio "$own_us" "$base_us")"
done
