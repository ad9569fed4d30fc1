// The only interface that knows the operating system. posix.cc and win32.cc
// (with their *_output.cc) each define what is marked "per host"; the build
// links exactly one.
#ifndef QUARNEL_PLATFORM_PLATFORM_H_
#define QUARNEL_PLATFORM_PLATFORM_H_

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/problem.h"

namespace platform {

// What the host says of its operating system's release; all zero when it
// cannot say. The About text names Windows releases from them.
struct VersionFacts {
  uint32_t product_type;  // 1 workstation, 2 domain controller, 3 server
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
// taken) is written as a new file beside it that replaces it only in
// finish(); an appended file is locked and cut back to its old length
// unless finished; anything else (a FIFO, a terminal, a device, a standard
// stream named as a file) is written directly. Dropped unfinished, or
// stopped by SIGINT, SIGTERM or SIGHUP, it leaves the target as it was.
class OutputFile {
 public:
  // What finishing does to the target.
  enum class Target {
    Created,   // makes a file that did not exist
    Replaced,  // replaces an existing regular file
    Extended,  // adds to the end of an existing regular file
    Direct,    // a device, a FIFO, a stream: written as it comes
  };

  virtual ~OutputFile() = default;
  virtual Target target() const = 0;
  // Writes all `length` bytes. False on the first failure, with the
  // system's error code in `problem`.
  virtual bool write(const char* bytes, size_t length, Problem* problem) = 0;
  // Everything of finish() that may fail short of the last step (closing,
  // naming the new file), so that several outputs can be made whole
  // together. False, with `problem`; the target is then as it was.
  virtual bool prepare(Problem* problem) = 0;
  // Makes what was written the file's content (preparing it first where
  // that was not done). False, with `problem`, when that fails; the target
  // is then as it was.
  virtual bool finish(Problem* problem) = 0;
  // Puts the target back as it was. False, with what is left in
  // `problem->aftermath`, when that fails.
  virtual bool abandon(Problem* problem) = 0;
  // After finish(): puts the target back as it was before it, where that
  // can be done (a direct output cannot). False, with what is left in
  // `problem->aftermath`, when that fails.
  virtual bool unfinish(Problem*) { return true; }
  // After every output of a result finished: lets go of what unfinish()
  // needed.
  virtual void settle() {}
};

// Where an output writes: the file it names, links followed, where one
// exists; else the name it will take in its directory.
struct OutputTarget {
  bool has_file = false;
  FileIdentity file{0, 0};
  bool has_place = false;
  FileIdentity directory{0, 0};
  std::string name;  // the last name, as the host compares names

  bool same_as(const OutputTarget& other) const {
    return (has_file && other.has_file && file == other.file) ||
           (has_place && other.has_place && directory == other.directory &&
            name == other.name);
  }
};

// What an output must never be, and what opening it found.
struct OutputGuard {
  std::vector<FileIdentity> inputs;  // the job's input files
  // The targets of the outputs opened so far; opening adds its own.
  std::vector<OutputTarget> outputs;
  int clash = -1;        // out: the index of the input the target is
  int output_clash = -1;  // out: the index of the output the target is
  bool unknown = false;  // out: the target's identity could not be read
  std::string notice;    // out: what of the replaced file was not kept

  // Whether `identity` is one of the inputs; records which in `clash`.
  bool holds(const FileIdentity& identity) {
    for (size_t i = 0; i < inputs.size(); ++i) {
      if (inputs[i] == identity) {
        clash = static_cast<int>(i);
        return true;
      }
    }
    return false;
  }
  // Whether `target` is one of the outputs; records which in
  // `output_clash`.
  bool taken(const OutputTarget& target) {
    for (size_t i = 0; i < outputs.size(); ++i) {
      if (outputs[i].same_as(target)) {
        output_clash = static_cast<int>(i);
        return true;
      }
    }
    return false;
  }
};

// The outside world as the program meets it: dialogue, host facts and
// files by name. The run is handed one; tests and the fuzzer make their
// own. Failures fill the error code or reason of a Problem; the caller
// says what step failed.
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
  // Whether a server release is the second of its version (2003 R2);
  // asked afresh each time.
  virtual bool second_release() = 0;
  // The computer's name, or empty when the host cannot give it.
  virtual std::string computer_name() = 0;
  // When the program was built, as "Sep  6 2015" and "15:02:07"; the same
  // on every host, replaced only by tests.
  virtual const char* build_date();
  virtual const char* build_time();
  // Opens a regular file for reading without ever blocking (a FIFO or a
  // device is refused). nullptr, with `problem`, on failure.
  virtual FILE* open_for_reading(const char* path, Problem* problem);
  // Opens the output of a job (see OutputFile); `path` "-" is standard
  // output. The target's links are followed once, and the file found is
  // the one replaced. An existing file the user could not open for
  // writing is refused, as one of `guard`'s inputs or outputs is (null:
  // none).
  // nullptr, with `problem` (its `what` set where the step was more than
  // the opening), on failure.
  virtual std::unique_ptr<OutputFile> open_output(const char* path,
                                                  bool append,
                                                  OutputGuard* guard,
                                                  Problem* problem);
};

// Finishes every one of `files`, or none: all are prepared first, a
// stopping signal waits from the first preparation until the last is
// finished, and where one fails those finished before it are put back.
// False, with `problem` and the index of the one that failed in `failed`;
// the others are then abandoned or put back.
bool finish_together(const std::vector<OutputFile*>& files, Problem* problem,
                     size_t* failed);
// Holds back the stopping signals (SIGINT, SIGTERM, SIGHUP) until called
// again with false (per host; a no-op where there are none).
void hold_stop_signals(bool hold);

// The operating system itself (per host). Lives as long as the process.
Host& native_host();

// The native openings behind Host's defaults (per host).
FILE* native_open_for_reading(const char* path, Problem* problem);
std::unique_ptr<OutputFile> native_open_output(const char* path, bool append,
                                               OutputGuard* guard,
                                               Problem* problem);

// Splits a command line (the arguments after the program name) by the rules
// of the Windows command line, in the host's 8-bit code page (per host).
// Every temporary copy of the text is wiped.
std::vector<std::string> split_command_line(const char* text);

// Characters that separate directory names in a path (per host): "/" on
// POSIX, where "\" is part of a name; "\" and "/" on Windows.
extern const char kPathSeparators[];
// The separator the program puts between the names it joins (per host).
extern const char kPathSeparator;

// The identity of an open file. False, with `problem`, when it cannot be
// had (per host).
bool identity_of(FILE* file, FileIdentity* identity, Problem* problem);
// The size a regular file reports, or -1 (per host).
int64_t reported_size(FILE* file);

}  // namespace platform

#endif  // QUARNEL_PLATFORM_PLATFORM_H_
