// POSIX files: opening, identities, error texts.
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/platform.h"

namespace platform {

FILE* open_named(const char* path, const char* mode, int* error) {
  errno = 0;
  FILE* file = std::fopen(path, mode);
  *error = file != nullptr ? 0 : errno;
  return file;
}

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

static FileIdentity identity_from(const struct stat& facts) {
  return FileIdentity{static_cast<uint64_t>(facts.st_dev),
                      static_cast<uint64_t>(facts.st_ino)};
}

bool identity_of(FILE* file, FileIdentity* identity) {
  struct stat facts;
  if (fstat(fileno(file), &facts) != 0) return false;
  *identity = identity_from(facts);
  return true;
}

bool identity_of_derived(const char* path, FileIdentity* identity) {
  struct stat facts;
  if (stat(host_path(path).c_str(), &facts) != 0) return false;
  *identity = identity_from(facts);
  return true;
}

bool is_regular(FILE* file) {
  struct stat facts;
  return fstat(fileno(file), &facts) == 0 && S_ISREG(facts.st_mode);
}

const char* error_text(int error) { return std::strerror(error); }

}  // namespace platform
