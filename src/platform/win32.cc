// The real Win32 calls behind the platform interface.
#include <windows.h>

// After windows.h, which it needs.
#include <shellapi.h>

#include "platform/platform.h"

namespace platform {
namespace {

class Win32Host : public Host {
 public:
  void message_box(const char* caption, const char* text) override {
    MessageBoxA(nullptr, text, caption, MB_OK);
  }

  // The box keeps the fixed failure text alone.
  void explain_failure(const char*) override {}

  VersionFacts version() override {
    OSVERSIONINFOEXA info;
    ZeroMemory(&info, sizeof info);
    info.dwOSVersionInfoSize = 156;
    GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&info));
    return VersionFacts{info.wProductType, info.dwMajorVersion,
                        info.dwMinorVersion, info.wSuiteMask};
  }

  int server_r2_metric() override { return GetSystemMetrics(SM_SERVERR2); }

  void computer_name(char* buffer, uint32_t* size) override {
    DWORD count = *size;
    GetComputerNameA(buffer, &count);
    *size = count;
  }
};

}  // namespace

Host& native_host() {
  static Win32Host host;
  return host;
}

int wide_count(const char* text) {
  return MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
}

bool to_wide(const char* text, WideChar* out, int capacity) {
  return MultiByteToWideChar(CP_ACP, 0, text, -1, out, capacity) != 0;
}

WideChar** split_command_line(const WideChar* text, int* count) {
  *count = 0;
  WideChar** vector = CommandLineToArgvW(text, count);
  if (vector == nullptr) *count = 0;
  return vector;
}

void release_argument_vector(WideChar** vector) { LocalFree(vector); }

int narrow_count(const WideChar* text) {
  return WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
}

bool to_narrow(const WideChar* text, char* out, int size) {
  return WideCharToMultiByte(CP_ACP, 0, text, -1, out, size, nullptr,
                             nullptr) != 0;
}

}  // namespace platform
