// Windows files: opening, identities, error texts.
#include <windows.h>
#include <io.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/platform.h"

namespace platform {
namespace {

FileIdentity identity_from(const BY_HANDLE_FILE_INFORMATION& facts) {
  return FileIdentity{
      facts.dwVolumeSerialNumber,
      (static_cast<uint64_t>(facts.nFileIndexHigh) << 32) | facts.nFileIndexLow};
}

}  // namespace

FILE* open_named(const char* path, const char* mode, int* error) {
  errno = 0;
  FILE* file = std::fopen(path, mode);
  *error = file != nullptr ? 0 : errno;
  return file;
}

// "\" is the separator here already.
std::string host_path(const char* path) { return path; }

FILE* open_derived(const char* path, const char* mode, int* error) {
  return open_named(path, mode, error);
}

bool identity_of(FILE* file, FileIdentity* identity) {
  HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
  BY_HANDLE_FILE_INFORMATION facts;
  if (handle == INVALID_HANDLE_VALUE ||
      !GetFileInformationByHandle(handle, &facts)) {
    return false;
  }
  *identity = identity_from(facts);
  return true;
}

bool identity_of_derived(const char* path, FileIdentity* identity) {
  HANDLE handle = CreateFileA(
      path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION facts;
  bool known = GetFileInformationByHandle(handle, &facts) != 0;
  CloseHandle(handle);
  if (known) *identity = identity_from(facts);
  return known;
}

bool is_regular(FILE* file) {
  struct _stat64 facts;
  return _fstat64(_fileno(file), &facts) == 0 &&
         (facts.st_mode & _S_IFMT) == _S_IFREG;
}

const char* error_text(int error) { return std::strerror(error); }

}  // namespace platform
