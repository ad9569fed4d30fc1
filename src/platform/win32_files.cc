// Windows open files: identities, kinds, error texts.
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cstring>

#include "platform/platform.h"

namespace platform {
namespace {

// Joins the volume serial with the file index, shifting the high 32 bits above the low ones.
FileIdentity identity_from(const BY_HANDLE_FILE_INFORMATION& facts) {
  return FileIdentity{facts.dwVolumeSerialNumber,
                      (static_cast<uint64_t>(facts.nFileIndexHigh) << 32) |
                          facts.nFileIndexLow};
}

}  // namespace

// False, with `identity` left unchanged, when the stream has no handle or its information cannot
// be read.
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

// Judged only by the CRT stat mode of the stream's descriptor.
bool is_regular(FILE* file) {
  struct _stat64 facts;
  return _fstat64(_fileno(file), &facts) == 0 &&
         (facts.st_mode & _S_IFMT) == _S_IFREG;
}

// The C library's text for the error number.
const char* error_text(int error) { return std::strerror(error); }

}  // namespace platform
