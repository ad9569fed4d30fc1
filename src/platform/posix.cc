// POSIX stand-ins for the Win32 calls the program makes.
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/platform.h"

namespace platform {
namespace {

class PosixHost : public Host {
 public:
  // No dialogue on a console: the box goes to standard error and is
  // "closed" at once. Each CR LF of the text is shown as a line end.
  void message_box(const char* caption, const char* text) override {
    std::string shown = std::string(caption) + ": ";
    for (const char* p = text; *p != '\0'; ++p) {
      if (p[0] == '\r' && p[1] == '\n') continue;
      shown += *p;
    }
    shown += '\n';
    std::fwrite(shown.data(), 1, shown.size(), stderr);
    std::fflush(stderr);
  }

  void explain_failure(const char* text) override {
    std::fprintf(stderr, "quarnel: %s\n", text);
  }

  // There is no Windows version here; the OS name table names nothing.
  VersionFacts version() override { return VersionFacts{}; }
  int server_r2_metric() override { return 0; }

  void computer_name(char* buffer, uint32_t* size) override {
    if (*size < 2) return;
    char name[256] = {};
    if (gethostname(name, sizeof name - 1) != 0) return;
    std::strncpy(buffer, name, *size - 1);
    *size = static_cast<uint32_t>(std::strlen(buffer));
  }
};

}  // namespace

Host& native_host() {
  static PosixHost host;
  return host;
}

// No code page to convert: every byte becomes one unit and comes back.
int wide_count(const char* text) {
  return static_cast<int>(std::strlen(text)) + 1;
}

bool to_wide(const char* text, WideChar* out, int capacity) {
  int needed = wide_count(text);
  if (capacity < needed) return false;
  for (int i = 0; i < needed; ++i) {
    out[i] = static_cast<unsigned char>(text[i]);
  }
  return true;
}

int narrow_count(const WideChar* text) {
  int count = 0;
  while (text[count] != 0) ++count;
  return count + 1;
}

bool to_narrow(const WideChar* text, char* out, int size) {
  int needed = narrow_count(text);
  if (size < needed) return false;
  for (int i = 0; i < needed; ++i) out[i] = static_cast<char>(text[i]);
  return true;
}

}  // namespace platform
