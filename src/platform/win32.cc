// The platform on Windows: the real Win32 calls.
#include <windows.h>

// After windows.h, which they need.
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "platform/platform.h"

namespace platform {
namespace {

// Host for Windows: messages go to modal boxes, and the version and computer name come from Win32
// queries.
class Win32Host : public Host {
 public:
  void message_box(const char* caption, const char* text) override {
    MessageBoxA(nullptr, text, caption, MB_OK);
  }

  // The boxes are the only dialogue.
  void explain(const char*) override {}

  // Copies product type, major and minor version, and suite mask from a zeroed extended version
  // record.
  VersionFacts version() override {
    OSVERSIONINFOEXA info;
    ZeroMemory(&info, sizeof info);
    info.dwOSVersionInfoSize = 156;
    GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&info));
    return VersionFacts{info.wProductType, info.dwMajorVersion,
                        info.dwMinorVersion, info.wSuiteMask};
  }

  bool second_release() override { return GetSystemMetrics(SM_SERVERR2) != 0; }

  // count goes in as the buffer size in characters and comes back as the name's length without the
  // terminator. A failure gives an empty name.
  std::string computer_name() override {
    char name[MAX_COMPUTERNAME_LENGTH + 1] = {};
    DWORD count = sizeof name;
    if (!GetComputerNameA(name, &count)) return std::string();
    return std::string(name, count);
  }
};

// Goes from the stdio stream to its CRT descriptor, then to the operating-system handle.
HANDLE handle_of(FILE* file) {
  return reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
}

// Needs a disk handle and a regular CRT stat mode, so devices and pipes fail.
bool is_regular(FILE* file) {
  struct _stat64 facts;
  return GetFileType(handle_of(file)) == FILE_TYPE_DISK &&
         _fstat64(_fileno(file), &facts) == 0 &&
         (facts.st_mode & _S_IFMT) == _S_IFREG;
}

// SecureZeroMemory is not removed by the compiler. count is in wide characters, not bytes.
void wipe_units(wchar_t* units, size_t count) {
  SecureZeroMemory(units, count * sizeof(wchar_t));
}

// One argument of a split in the ANSI code page, or empty when it cannot
// be converted.
std::string narrow(const wchar_t* argument) {
  // A length of -1 makes the size include the terminating NUL, which is trimmed by the resize
  // below.
  int size = WideCharToMultiByte(CP_ACP, 0, argument, -1, nullptr, 0, nullptr,
                                 nullptr);
  if (size <= 0) return std::string();
  std::string text(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_ACP, 0, argument, -1, &text[0], size, nullptr,
                      nullptr);
  text.resize(static_cast<size_t>(size) - 1);
  return text;
}

}  // namespace

// A function-local static: built on first call and shared by every later caller.
Host& native_host() {
  static Win32Host host;
  return host;
}

std::vector<std::string> split_command_line(const char* text) {
  std::vector<std::string> arguments;
  int needed = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
  // Text that cannot be converted gives an empty argument list, as does a failed split below.
  if (needed <= 0) return arguments;
  // Twice what the text needs, as the conversion has always been given.
  size_t capacity = 2 * static_cast<size_t>(needed);
  std::unique_ptr<wchar_t[]> wide(new wchar_t[capacity]);
  int count = 0;
  wchar_t** vector = nullptr;
  if (MultiByteToWideChar(CP_ACP, 0, text, -1, wide.get(),
                          static_cast<int>(capacity)) != 0) {
    vector = CommandLineToArgvW(wide.get(), &count);
  }
  // The wide copy is wiped whether or not the split succeeded.
  wipe_units(wide.get(), capacity);
  if (vector == nullptr) return arguments;
  for (int i = 0; i < count; ++i) arguments.push_back(narrow(vector[i]));
  // Each argument is wiped before LocalFree releases the array that CommandLineToArgvW allocated.
  for (int i = 0; i < count; ++i) wipe_units(vector[i], wcslen(vector[i]));
  LocalFree(vector);
  return arguments;
}

const char kPathSeparators[] = "\\/";
const char kPathSeparator = '\\';

FILE* native_open_for_reading(const char* path, Problem* problem) {
  // errno is cleared first, so an fopen that fails without setting errno is reported as ENOENT.
  errno = 0;
  FILE* file = std::fopen(path, "rb");
  if (file == nullptr) {
    problem->error = errno != 0 ? errno : ENOENT;
    return nullptr;
  }
  // A file that opens but is not regular is closed, and `reason` is set instead of `error`.
  if (!is_regular(file)) {
    std::fclose(file);
    problem->reason = "not a regular file";
    return nullptr;
  }
  return file;
}

// The identity is the volume serial plus the 64-bit file index: high half 1 and low half 2 give
// 0x100000002.
bool identity_of(FILE* file, FileIdentity* identity, Problem* problem) {
  BY_HANDLE_FILE_INFORMATION facts;
  HANDLE handle = handle_of(file);
  if (handle == INVALID_HANDLE_VALUE ||
      !GetFileInformationByHandle(handle, &facts)) {
    problem->error = EIO;
    return false;
  }
  *identity = FileIdentity{facts.dwVolumeSerialNumber,
                           (static_cast<uint64_t>(facts.nFileIndexHigh) << 32) |
                               facts.nFileIndexLow};
  return true;
}

// -1 when the stream is not a regular file or its stat fails.
int64_t reported_size(FILE* file) {
  struct _stat64 facts;
  if (!is_regular(file) || _fstat64(_fileno(file), &facts) != 0) return -1;
  return static_cast<int64_t>(facts.st_size);
}

const char* error_text(int error) { return std::strerror(error); }

}  // namespace platform
