// POSIX form of the paths the program derives.
#include <string>

#include "platform/platform.h"

namespace platform {

// Derived paths use "\" between names; here that is "/".
std::string host_path(const char* path) {
  std::string mapped(path);
  for (char& c : mapped) {
    if (c == '\\') c = '/';
  }
  return mapped;
}

FILE* open_derived(const char* path, const char* mode, int* error) {
  return open_named(host_path(path).c_str(), mode, error);
}

}  // namespace platform
