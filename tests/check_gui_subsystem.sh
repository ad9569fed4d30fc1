#!/usr/bin/env bash
# The Windows program is a GUI-subsystem program (PE subsystem 2) that
# needs no DLL beyond the system's own.
set -u
exe=$1
headers=$(x86_64-w64-mingw32-objdump -p "$exe") || exit 1
echo "$headers" | grep -q -E '^Subsystem[[:space:]]+00000002' ||
  { echo "FAIL: $exe is not a GUI-subsystem program"; exit 1; }
dlls=$(echo "$headers" | sed -n 's/.*DLL Name: //p' | tr 'a-z' 'A-Z' | sort | tr '\n' ' ')
for dll in $dlls; do
  case "$dll" in
    KERNEL32.DLL|USER32.DLL|SHELL32.DLL|MSVCRT.DLL|ADVAPI32.DLL) ;;
    *) echo "FAIL: $exe needs $dll"; exit 1 ;;
  esac
done
echo "ok: GUI subsystem, system DLLs only ($dlls)"
