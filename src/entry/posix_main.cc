// The console entry: argv is the argument list, exactly as given.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "run/run_sequence.h"
#include "run/usage.h"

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
  if (argc <= 1) {
    std::fputs("quarnel: no keywords given; see quarnel --help\n", stderr);
    return 0;
  }
  if (asks_for_help(argv[1])) {
    std::fputs(kUsageText, stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  if (asks_for_version(argv[1])) {
    std::printf("%s\n", version_line(platform::native_host()).c_str());
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  return run_arguments(
      platform::native_host(),
      ArgumentList(std::vector<std::string>(argv + 1, argv + argc)));
}
