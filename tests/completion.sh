#!/usr/bin/env bash
# The bash completion: keywords in the case typed, files after ROM/OUT/APPEND.
#   completion.sh COMPLETION_FILE
set -u
. "$1"
cd "$(mktemp -d)" || exit 1
touch game.nes gamma.s
failures=0
# expect "WORDS..." "EXPECTED REPLIES"
expect() {
  read -r -a COMP_WORDS <<< "$1"
  [[ $1 == *" " ]] && COMP_WORDS+=("")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  _quarnel
  local got="${COMPREPLY[*]}"
  if [ "$got" = "$2" ]; then echo "ok [$1]"; else
    echo "FAIL [$1]: got [$got], expected [$2]"; failures=$((failures + 1)); fi
}
expect "quarnel RO" "ROM"
expect "quarnel ro" "rom"
expect "quarnel rom ga" "game.nes gamma.s"
expect "quarnel ROM game.nes OUT gam" "game.nes gamma.s"
expect "quarnel ROM x ORG " ""
expect "quarnel A" "APPEND ADDRESS ACME ABOUT"
expect "quarnel ROM game.nes CDL gam" "game.nes gamma.s"
expect "quarnel --v" "--version"
rm -f game.nes gamma.s
exit "$failures"
