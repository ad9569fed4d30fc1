// The Windows entry: only the command-line text is used.
#include <windows.h>

#include "platform/platform.h"
#include "run/run_sequence.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR command_line, int) {
  return run_quarnel(platform::native_host(), command_line);
}
