// The only interface that knows the operating system. posix.cc and win32.cc
// each define what is marked "per host"; the build links exactly one.
#ifndef QUARNEL_PLATFORM_PLATFORM_H_
#define QUARNEL_PLATFORM_PLATFORM_H_

#include <cstdint>
#include <cstddef>
#include <cstdio>
#include <memory>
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

// A listing on its way to its file. A regular file (or a name not yet
// taken) is written as a new temporary file beside it that replaces it only
// in finish(); an appended file is locked and cut back to its old length
// unless finished; anything else (a FIFO, a terminal, a device) is written
// directly. Dropped unfinished, or stopped by SIGINT, SIGTERM or SIGHUP,
// it leaves the target as it was.
class OutputFile {
 public:
  virtual ~OutputFile() = default;
  // Writes all `length` bytes. False, with the system's error code in
  // `error`, on the first failure.
  virtual bool write(const char* bytes, size_t length, int* error) = 0;
  // Makes what was written the file's content. False, with `error`, when
  // that fails; the target is then as it was.
  virtual bool finish(int* error) = 0;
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
  // What file `path` names, links followed: `exists` false when none (a
  // missing name or directory). False, with `error`, when the disk cannot
  // say.
  virtual bool identify(const char* path, bool* exists,
                        FileIdentity* identity, int* error);
  // Opens the output of a job (see OutputFile); `path` "-" is standard
  // output. nullptr, with the system's error code in `error`, on failure.
  virtual std::unique_ptr<OutputFile> open_output(const char* path,
                                                  bool append, int* error);
};

// The host in use: the native one unless a test installed another.
Host& host();
// The operating system itself (per host).
Host& native_host();
// Installs `replacement` (not owned; nullptr restores the native host).
void install_host(Host* replacement);

// The native openings behind Host's defaults (per host).
FILE* native_open_for_reading(const char* path, std::string* problem);
bool native_identify(const char* path, bool* exists, FileIdentity* identity,
                     int* error);
std::unique_ptr<OutputFile> native_open_output(const char* path, bool append,
                                               int* error);

// Splits a command line (the arguments after the program name) by the rules
// of CommandLineToArgvW, in the host's 8-bit code page (per host). Every
// temporary copy of the text is wiped.
std::vector<std::string> split_command_line(const char* text);

// Characters that separate directory names in a path (per host): "/" on
// POSIX, where "\" is part of a name; "\" and "/" on Windows.
extern const char kPathSeparators[];
// The separator the program puts between the names it joins (per host).
extern const char kPathSeparator;

// The identity of an open file. False, with `error`, when it cannot be had
// (per host).
bool identity_of(FILE* file, FileIdentity* identity, int* error);
// The size a regular file reports, or -1 (per host).
int64_t reported_size(FILE* file);
// The system's text for an error code (per host).
const char* error_text(int error);

}  // namespace platform

#endif  // QUARNEL_PLATFORM_PLATFORM_H_
