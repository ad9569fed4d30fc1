// Windows form of the paths the program derives.
#include <string>

#include "platform/platform.h"

namespace platform {

// "\" is the separator here already.
std::string host_path(const char* path) { return path; }

FILE* open_derived(const char* path, const char* mode, int* error) {
  return open_named(path, mode, error);
}

}  // namespace platform
