# Sourced: a private, headless Wine prefix inside the build directory $1.
export WINEPREFIX="$1/wine"
# Wine's own errors are shown; its other channels are quiet.
export WINEDEBUG=-all,err+all
# No Mono or Gecko prompts; no debugger, so a crash is never an exit 0.
export WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
# Without a display a message box returns at once instead of waiting.
unset DISPLAY WAYLAND_DISPLAY
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  wineboot --init < /dev/null > /dev/null 2>&1
  wineserver -w
fi
# A running, warmed-up server keeps CTest from crawling.
wineserver -p
wine cmd /c exit < /dev/null > /dev/null 2>&1
