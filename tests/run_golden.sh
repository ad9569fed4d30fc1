#!/usr/bin/env bash
# Runs one golden case and compares bytes.
#   run_golden.sh QUARNEL CASE_DIR
# A case folder holds:
#   args       the arguments, one per line
#   input/     files copied into an empty working directory first
#   expected/  every file the working directory must hold afterwards, byte
#              for byte (inputs included, so a changed ROM fails)
#   exit       the expected exit code (0 when missing)
#   stderr     the expected standard error (not checked when missing)
# QUARNEL_EMULATOR (e.g. wine) is put before the program. With
# QUARNEL_NO_STDERR=1 standard error is not compared (the Windows build
# shows its messages in boxes). With REBASE=1 the case's expected files are
# rewritten from this run: review the diff before committing.
set -u
quarnel=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
case_dir=$(cd "$2" && pwd)
name=$(basename "$case_dir")
work=$(mktemp -d "${TMPDIR:-/tmp}/golden-$name.XXXXXX")
trap 'rm -rf "$work"' EXIT

[ -d "$case_dir/input" ] && cp -R "$case_dir/input/." "$work/"
args=()
if [ -f "$case_dir/args" ]; then
  while IFS= read -r line || [ -n "$line" ]; do args+=("$line"); done < "$case_dir/args"
fi

cd "$work"
timeout 60 ${QUARNEL_EMULATOR:-} "$quarnel" "${args[@]}" > /dev/null 2> "$work.stderr" < /dev/null
code=$?
stderr_file="$work.stderr"
trap 'rm -rf "$work" "$stderr_file"' EXIT

if [ "${REBASE:-0}" = 1 ]; then
  rm -rf "$case_dir/expected"
  mkdir -p "$case_dir/expected"
  cp -R "$work/." "$case_dir/expected/"
  [ "$code" = 0 ] && rm -f "$case_dir/exit" || echo "$code" > "$case_dir/exit"
  if [ -f "$case_dir/stderr" ]; then cp "$stderr_file" "$case_dir/stderr"; fi
  echo "rebased $name"
  exit 0
fi

failed=0
fail() { echo "FAIL $name: $*"; failed=1; }

expected_code=$(cat "$case_dir/exit" 2>/dev/null || echo 0)
[ "$code" = "$expected_code" ] || fail "exit code $code, expected $expected_code"

# Reports the first differing byte of two files with a little context.
compare() {
  local expected=$1 actual=$2 label=$3
  if ! cmp -s "$expected" "$actual"; then
    local where
    where=$(cmp "$expected" "$actual" 2>&1 | head -n 1)
    fail "$label differs: $where"
    local byte
    byte=$(cmp "$expected" "$actual" 2>/dev/null | sed -n 's/.*byte \([0-9]*\).*/\1/p')
    [ -z "$byte" ] && byte=$(( $(wc -c < "$expected") + 1 ))
    local from=$(( byte > 33 ? byte - 33 : 0 ))
    echo "  expected: $(tail -c +$((from + 1)) "$expected" | head -c 64 | od -An -c | tr -s ' ' | tr -d '\n')"
    echo "  actual:   $(tail -c +$((from + 1)) "$actual" | head -c 64 | od -An -c | tr -s ' ' | tr -d '\n')"
  fi
}

expected_files=$(cd "$case_dir/expected" 2>/dev/null && find . -type f | sort)
actual_files=$(find . -type f | sort)
[ "$expected_files" = "$actual_files" ] ||
  fail "files differ: expected [$(echo $expected_files)] got [$(echo $actual_files)]"
for file in $expected_files; do
  [ -f "$file" ] && compare "$case_dir/expected/$file" "$file" "$file"
done

if [ -f "$case_dir/stderr" ] && [ "${QUARNEL_NO_STDERR:-0}" != 1 ]; then
  compare "$case_dir/stderr" "$stderr_file" "stderr"
fi

[ "$failed" = 0 ] && echo "ok $name"
exit "$failed"
