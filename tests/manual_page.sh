#!/usr/bin/env bash
# The manual page renders with no warning at all.
#   manual_page.sh PAGE
set -u
warnings=$(groff -man -ww -z "$1" 2>&1)
if [ -n "$warnings" ]; then echo "FAIL: $warnings"; exit 1; fi
echo "ok: $1 renders without warnings"
