// POSIX open files: identities, kinds, error texts.
#include <sys/stat.h>

#include <cstring>

#include "platform/platform.h"

namespace platform {

namespace {

// Device and inode number together tell one file from another, whatever path reached it.
FileIdentity identity_from(const struct stat& facts) {
  return FileIdentity{static_cast<uint64_t>(facts.st_dev),
                      static_cast<uint64_t>(facts.st_ino)};
}

}  // namespace

// False when fstat fails, with `identity` untouched and no error code kept.
bool identity_of(FILE* file, FileIdentity* identity) {
  struct stat facts;
  if (fstat(fileno(file), &facts) != 0) return false;
  *identity = identity_from(facts);
  return true;
}

// Also false when fstat fails.
bool is_regular(FILE* file) {
  struct stat facts;
  return fstat(fileno(file), &facts) == 0 && S_ISREG(facts.st_mode);
}

const char* error_text(int error) { return std::strerror(error); }

}  // namespace platform
