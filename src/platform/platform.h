// The only interface that knows the operating system. posix.cc and win32.cc
// each define all of it; the build links exactly one of them.
#ifndef QUARNEL_PLATFORM_PLATFORM_H_
#define QUARNEL_PLATFORM_PLATFORM_H_

#include <cstdint>
#include <cstdio>
#include <string>

namespace platform {

// UTF-16 on Windows; on POSIX each byte of the command line is one unit.
using WideChar = wchar_t;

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
};

// The parts of the host that tests replace: dialogue and host facts.
class Host {
 public:
  virtual ~Host() = default;
  // Shows a modal box with one OK button; returns when it is closed, or at
  // once when it cannot be shown. Both texts are plain, not formats.
  virtual void message_box(const char* caption, const char* text) = 0;
  // One line naming why a job failed, shown before the failure message where
  // the host has somewhere to put it (standard error on POSIX).
  virtual void explain_failure(const char* text) = 0;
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
};

// The host in use: the native one unless a test installed another.
Host& host();
// The operating system itself; defined by each platform file.
Host& native_host();
// Installs `replacement` (not owned; nullptr restores the real host).
void install_host(Host* replacement);

// Number of wide units `text` needs, terminator included (MultiByteToWideChar).
int wide_count(const char* text);
// Converts all of `text` with its terminator; false when it does not fit.
bool to_wide(const char* text, WideChar* out, int capacity);
// Splits a command line by the rules of CommandLineToArgvW. Returns the
// vector and stores the count, or returns nullptr with count 0 on failure.
// Release the vector with release_argument_vector.
WideChar** split_command_line(const WideChar* text, int* count);
void release_argument_vector(WideChar** vector);
// Number of bytes `text` needs in 8 bits, terminator included.
int narrow_count(const WideChar* text);
// Converts all of `text` with its terminator into `out` of `size` bytes.
bool to_narrow(const WideChar* text, char* out, int size);

// Opens a path as the user typed it. On failure returns nullptr and stores
// the system's error code in `error`.
FILE* open_named(const char* path, const char* mode, int* error);
// The host's form of a path the program derived, whose separators are "\".
std::string host_path(const char* derived_path);
// Opens a path the program derived.
FILE* open_derived(const char* path, const char* mode, int* error);
// The identity of an open file; false when it cannot be had.
bool identity_of(FILE* file, FileIdentity* identity);
// True when `file` is a regular file whose size can be measured.
bool is_regular(FILE* file);
// The system's text for an error code from open_named or open_derived.
const char* error_text(int error);

}  // namespace platform

#endif  // QUARNEL_PLATFORM_PLATFORM_H_
