#!/usr/bin/env bash
# The manual page renders with no warning at all, and shows the command
# for a cartridge.
#   manual_page.sh PAGE
set -u
warnings=$(groff -man -ww -z "$1" 2>&1)
if [ -n "$warnings" ]; then echo "FAIL: $warnings"; exit 1; fi
# The command that suits a cartridge best is among the examples.
if ! grep -q -F '.B quarnel ROM game.nes NES TRACE LABEL CA65' "$1"; then
  echo "FAIL: no example of NES TRACE LABEL CA65"; exit 1
fi
echo "ok: $1 renders without warnings"
