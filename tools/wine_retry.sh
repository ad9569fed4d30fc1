#!/usr/bin/env bash
# The emulator of the Windows tests: runs a program under Wine. The wine
# launcher itself now and then exits non-zero before the program starts,
# printing nothing; such a launch (non-zero, nothing on standard output,
# within 100 ms) is tried once more, and says so on standard error. A
# program that really fails fails the second time too.
#   wine_retry.sh PROGRAM [ARGUMENTS...]
out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
for attempt in 1 2; do
  started=$(date +%s%N)
  wine "$@" > "$out" 2> "$err"
  code=$?
  elapsed=$((($(date +%s%N) - started) / 1000000))
  if [ "$code" = 0 ] || [ -s "$out" ] || [ "$elapsed" -ge 100 ] || [ "$attempt" = 2 ]; then
    break
  fi
  echo "wine_retry: the launch of $1 exited $code after $elapsed ms with no output; once more" >&2
  cat "$err" >&2
done
cat "$out"
cat "$err" >&2
exit "$code"
