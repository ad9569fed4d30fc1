// The console entry: argv is the argument list, exactly as given.
#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "frame/run_sequence.h"

namespace {

// A closed standard descriptor would be handed to the next file opened,
// and messages or the About text would land in the listing.
void open_standard_descriptors() {
  for (int descriptor = 0; descriptor <= 2; ++descriptor) {
    if (fcntl(descriptor, F_GETFD) == -1) open("/dev/null", O_RDWR);
  }
}

}  // namespace

int main(int argc, char** argv) {
  open_standard_descriptors();
  if (argc <= 1) return 0;
  return run_arguments(ArgumentList(std::vector<std::string>(argv + 1, argv + argc)));
}
