#!/usr/bin/env bash
# Checks the install tree and the packages: the Debian package is unpacked
# and its program run; the Windows zip is listed.
#   check_packages.sh linux|windows
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/need.sh
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
demo=(ROM examples/demo.bin START 0 FINISH 4E ORG C000 LABEL COMMENT ADDRESS)

if [ "$1" = windows ]; then
  (cd build-windows && cpack -G ZIP > /dev/null)
  zip=build-windows/quarnel-0.8.5.0-windows.zip
  listed=$(cmake -E tar tf "$zip" | sort | tr '\n' ' ')
  echo "$zip: $listed"
  [ "$listed" = "LICENSE README.md demo.asm demo.bin quarnel.exe " ] || { echo "FAIL: zip holds $listed"; exit 1; }
  exit 0
fi

need dpkg-dev
cmake --install build --prefix "$scratch/tree" > /dev/null
for file in bin/quarnel share/man/man1/quarnel.1 share/bash-completion/completions/quarnel \
            share/doc/quarnel/README.md share/doc/quarnel/demo.bin \
            share/doc/quarnel/copyright; do
  [ -f "$scratch/tree/$file" ] || { echo "FAIL: install tree lacks $file"; exit 1; }
done
echo "install tree: ok"

(cd build && cpack -G DEB > /dev/null)
deb=build/quarnel_0.8.5.0_amd64.deb
# Read once: grep -q ends early, and a writer cut off would fail the pipe.
info=$(dpkg-deb -I "$deb")
echo "$info"
grep -q '^ Depends: libc6' <<< "$info" || { echo "FAIL: no Depends on libc6"; exit 1; }
grep -q '^ Section: devel' <<< "$info" || { echo "FAIL: section"; exit 1; }
dpkg-deb -x "$deb" "$scratch/deb"
"$scratch/deb/usr/bin/quarnel" --version
"$scratch/deb/usr/bin/quarnel" "${demo[@]}" OUT "$scratch/packaged.s"
build/quarnel "${demo[@]}" OUT "$scratch/built.s"
cmp "$scratch/packaged.s" "$scratch/built.s"
[ -f "$scratch/deb/usr/share/man/man1/quarnel.1" ] || { echo "FAIL: no manual page"; exit 1; }
grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
  "$scratch/deb/usr/share/doc/quarnel/copyright" || { echo "FAIL: no copyright file"; exit 1; }
echo "packages: ok"
