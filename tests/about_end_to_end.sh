#!/usr/bin/env bash
# quarnel ABOUT: the About text, then (no ROM) the failure, and exit 1.
set -u
quarnel=$1
stderr=$("$quarnel" ABOUT 2>&1 > /dev/null)
code=$?
expected="^Quarnel: Powered by Ostrevik
Version 0\\.8\\.5\\.0

[A-Z][a-z][a-z] [ 1-3][0-9] [0-9]{4}
[0-2][0-9]:[0-5][0-9]:[0-5][0-9]

$(hostname | sed 's/[.]/\\./g')
unknown
quarnel: no ROM keyword was given
Quarnel: Something went wrong!

Please check the argument parameters and try again\\.\$"
if [ "$code" != 1 ]; then
  echo "FAIL: exit code $code"; exit 1
fi
if ! printf '%s' "$stderr" | tr '\n' '\001' | grep -q -E "$(printf '%s' "$expected" | tr '\n' '\001')"; then
  echo "FAIL: standard error was:"; printf '%s\n' "$stderr"; exit 1
fi
echo "ok: About text, then the failure message, exit 1"
