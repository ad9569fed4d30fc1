// The platform on POSIX: a console program with stand-ins for the Win32
// calls the program makes.
#include <fcntl.h>
#include <sys/stat.h>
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

  void explain(const char* text) override {
    std::fprintf(stderr, "quarnel: %s\n", text);
  }

  // There is no Windows release here; the About text names none.
  VersionFacts version() override { return VersionFacts{}; }
  bool second_release() override { return false; }

  std::string computer_name() override {
    char name[256] = {};
    if (gethostname(name, sizeof name - 1) != 0) return std::string();
    return name;
  }
};

bool is_regular(int descriptor) {
  struct stat facts;
  return fstat(descriptor, &facts) == 0 && S_ISREG(facts.st_mode);
}

// The splitting rules of CommandLineToArgvW, on 8-bit text.
bool is_blank(char c) { return c == ' ' || c == '\t'; }

// Argument 0 is a program name: a quoted one runs to the next quote,
// backslashes and all; an unquoted one runs to the first blank.
const char* take_program_name(const char* s, std::string* name) {
  if (*s == '"') {
    for (++s; *s != 0 && *s != '"'; ++s) name->push_back(*s);
    return *s == '"' ? s + 1 : s;
  }
  for (; *s != 0 && !is_blank(*s); ++s) name->push_back(*s);
  return s;
}

// 2n backslashes before a quote give n and leave the quote; 2n + 1 give n
// and a literal quote; before anything else they stand as they are.
const char* take_backslashes(const char* s, std::string* argument) {
  size_t count = 0;
  while (*s == '\\') ++s, ++count;
  if (*s != '"') {
    argument->append(count, '\\');
    return s;
  }
  argument->append(count / 2, '\\');
  if (count % 2 == 1) {
    argument->push_back('"');
    return s + 1;
  }
  return s;  // the quote itself is handled by the caller
}

// A quote toggles quoted mode; inside quotes, "" is one literal quote and
// leaves quoted mode.
const char* take_quote(const char* s, std::string* argument, bool* in_quotes) {
  if (*in_quotes && s[1] == '"') {
    argument->push_back('"');
    *in_quotes = false;
    return s + 2;
  }
  *in_quotes = !*in_quotes;
  return s + 1;
}

const char* take_argument(const char* s, std::string* argument) {
  bool in_quotes = false;
  while (*s != 0 && (in_quotes || !is_blank(*s))) {
    if (*s == '\\') {
      s = take_backslashes(s, argument);
    } else if (*s == '"') {
      s = take_quote(s, argument, &in_quotes);
    } else {
      argument->push_back(*s++);
    }
  }
  return s;
}

}  // namespace

Host& native_host() {
  static PosixHost host;
  return host;
}

std::vector<std::string> split_command_line(const char* text) {
  std::vector<std::string> arguments(1);
  const char* s = take_program_name(text, &arguments[0]);
  for (;;) {
    while (is_blank(*s)) ++s;
    if (*s == 0) break;
    arguments.emplace_back();
    s = take_argument(s, &arguments.back());
  }
  return arguments;
}

const char kPathSeparators[] = "/";
const char kPathSeparator = '/';

// Opened without blocking, so a FIFO with no writer cannot hold the run;
// only a regular file is kept, and it is read in blocking mode.
FILE* native_open_for_reading(const char* path, Problem* problem) {
  int descriptor = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) {
    problem->error = errno;
    return nullptr;
  }
  if (!is_regular(descriptor)) {
    close(descriptor);
    problem->reason = "not a regular file";
    return nullptr;
  }
  fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
  FILE* file = fdopen(descriptor, "rb");
  if (file == nullptr) {
    problem->error = errno;
    close(descriptor);
  }
  return file;
}

bool identity_of(FILE* file, FileIdentity* identity, Problem* problem) {
  struct stat facts;
  if (fstat(fileno(file), &facts) != 0) {
    problem->error = errno;
    return false;
  }
  *identity = FileIdentity{static_cast<uint64_t>(facts.st_dev),
                           static_cast<uint64_t>(facts.st_ino)};
  return true;
}

int64_t reported_size(FILE* file) {
  struct stat facts;
  if (fstat(fileno(file), &facts) != 0 || !S_ISREG(facts.st_mode)) return -1;
  return static_cast<int64_t>(facts.st_size);
}

const char* error_text(int error) { return std::strerror(error); }

}  // namespace platform
