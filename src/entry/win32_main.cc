// The Windows entry: only the command-line text is used.
#include <windows.h>

#include "run/run_sequence.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR command_line, int) {
  return run_quarnel(command_line);
}
