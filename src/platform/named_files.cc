// Opening a file by the path the user named; the same on every host.
#include <cerrno>

#include "platform/platform.h"

namespace platform {

FILE* open_named(const char* path, const char* mode, int* error) {
  errno = 0;
  FILE* file = std::fopen(path, mode);
  *error = file != nullptr ? 0 : errno;
  return file;
}

}  // namespace platform
