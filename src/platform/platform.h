// The only interface that knows the operating system. posix.cc and win32.cc
// each define what is marked "per host"; the build links exactly one.
#ifndef QUARNEL_PLATFORM_PLATFORM_H_
#define QUARNEL_PLATFORM_PLATFORM_H_

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace platform {

// The facts GetVersionExA reports, all zero when the query fails.
struct VersionFacts {
  uint32_t product_type;
  uint32_t major;
  uint32_t minor;
  uint32_t suite_mask;
};

// What identifies a file on disk, whatever path names it.
struct FileIdentity {
  uint64_t volume;
  uint64_t index;

  bool operator==(const FileIdentity& other) const {
    return volume == other.volume && index == other.index;
  }
};

// The outside world as the program meets it: dialogue, host facts and the
// opening of files by name. Tests and the fuzzer install their own.
class Host {
 public:
  virtual ~Host() = default;
  // Shows a modal box with one OK button; returns when it is closed, or at
  // once when it cannot be shown. Both texts are plain, not formats.
  virtual void message_box(const char* caption, const char* text) = 0;
  // One line for the user beside the dialogue (a failure's cause, a value
  // that was ignored), where the host has somewhere to put it: standard
  // error on POSIX, nowhere on Windows.
  virtual void explain(const char* text) = 0;
  virtual VersionFacts version() = 0;
  // GetSystemMetrics(SM_SERVERR2).
  virtual int server_r2_metric() = 0;
  // Writes the NUL-terminated computer name into `buffer`; `size` is its
  // capacity on entry. Leaves the buffer alone when the query fails.
  virtual void computer_name(char* buffer, uint32_t* size) = 0;
  // When the program was built, as "Sep  6 2015" and "15:02:07"; the same
  // on every host, replaced only by tests.
  virtual const char* build_date();
  virtual const char* build_time();
  // Opens a regular file for reading without ever blocking (a FIFO or a
  // device is refused). On failure returns nullptr and sets `problem`.
  virtual FILE* open_for_reading(const char* path, std::string* problem);
  // Opens a file for writing, created when missing and never emptied here;
  // with `append` every write goes to its end. On failure returns nullptr
  // and stores the system's error code in `error`.
  virtual FILE* open_for_output(const char* path, bool append, int* error);
};

// The host in use: the native one unless a test installed another.
Host& host();
// The operating system itself (per host).
Host& native_host();
// Installs `replacement` (not owned; nullptr restores the native host).
void install_host(Host* replacement);

// The native openings behind Host's defaults (per host).
FILE* native_open_for_reading(const char* path, std::string* problem);
FILE* native_open_for_output(const char* path, bool append, int* error);

// Splits a command line (the arguments after the program name) by the rules
// of CommandLineToArgvW, in the host's 8-bit code page (per host). Every
// temporary copy of the text is wiped.
std::vector<std::string> split_command_line(const char* text);

// Characters that separate directory names in a path (per host): "/" on
// POSIX, where "\" is part of a name; "\" and "/" on Windows.
extern const char kPathSeparators[];
// The separator the program puts between the names it joins (per host).
extern const char kPathSeparator;

// The identity of an open file; false when it cannot be had (per host).
bool identity_of(FILE* file, FileIdentity* identity);
// The size a regular file reports, or -1 (per host).
int64_t reported_size(FILE* file);
// Waits for an exclusive advisory lock on a regular file, held until the
// stream is closed; does nothing for other files. False, with `error`
// set, when the lock cannot be had (per host).
bool lock_exclusively(FILE* file, int* error);
// Empties a regular file; does nothing for other files (per host).
bool empty_file(FILE* file, int* error);
// The system's text for an error code (per host).
const char* error_text(int error);

}  // namespace platform

#endif  // QUARNEL_PLATFORM_PLATFORM_H_
