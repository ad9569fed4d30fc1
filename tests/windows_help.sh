#!/usr/bin/env bash
# quarnel.exe --help, /? and --version show a box and exit 0; the box's
# text is checked by the unit tests through the recording host.
#   windows_help.sh EMULATOR QUARNEL_EXE
set -u
emulator=$1
exe=$2
failures=0
for word in --help /? --version; do
  "$emulator" "$exe" "$word" < /dev/null > /dev/null 2>&1
  code=$?
  [ "$code" = 0 ] || { echo "FAIL: $word exits $code"; failures=$((failures + 1)); }
done
[ "$failures" = 0 ] && echo "ok: --help, /? and --version exit 0"
exit "$failures"
