// The console entry: the arguments become the text a Windows program gets.
#include <string>

#include "frame/run_sequence.h"
#include "platform/posix_command_line.h"

int main(int argc, char** argv) {
  std::string line = platform::command_line_of(argc - 1, argv + 1);
  return run_quarnel(line.c_str());
}
