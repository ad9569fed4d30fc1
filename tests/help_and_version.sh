#!/usr/bin/env bash
# --help, -h and --version as the first argument; elsewhere they are
# ordinary arguments. An empty command line says where help is.
#   help_and_version.sh QUARNEL
set -u
quarnel=$1
cd "$(mktemp -d)" || exit 1
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
for word in --help -h; do
  out=$("$quarnel" "$word" 2> err) || fail "$word exits $?"
  [ -s err ] && fail "$word writes to standard error"
  grep -q '^Usage: quarnel KEYWORD' <<< "$out" || fail "$word shows no usage"
  for keyword in ROM OUT APPEND R6502 R3000A DATA LABEL COMMENT ADDRESS ORG START FINISH CA65 ABOUT; do
    grep -q "^  $keyword " <<< "$out" || fail "$word does not list $keyword"
  done
done
version=$("$quarnel" --version) || fail "--version exits $?"
grep -q -E '^quarnel 0\.8\.5\.0 \(built [A-Z][a-z]{2} [ 1-3][0-9] [0-9]{4}\)$' <<< "$version" ||
  fail "--version printed [$version]"
"$quarnel" LABEL --help > out 2> err && fail "--help after a keyword ran as help"
grep -q 'no ROM keyword was given' err || fail "--help after a keyword is not an argument"
"$quarnel" > out 2> err || fail "an empty command line exits $?"
[ "$(cat err)" = "quarnel: no keywords given; see quarnel --help" ] || fail "empty: [$(cat err)]"
[ -s out ] && fail "an empty command line writes to standard output"
[ "$(ls | sort | tr '\n' ' ')" = "err out " ] || fail "files were created: $(ls)"
[ "$failures" = 0 ] && echo "ok: help, version and the empty command line"
exit "$failures"
