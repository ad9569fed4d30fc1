// The output writer: every piece of listing text reaches the file here.
#ifndef QUARNEL_BASE_OUTPUT_H_
#define QUARNEL_BASE_OUTPUT_H_

#include <cstddef>
#include <cstdio>
#include <memory>

#include "platform/platform.h"

// One output file of a job: its stream and the buffer that gathers the
// listing's small pieces, written out in large writes in call order.
class Output {
 public:
  // Opens `path` through the host, created when missing but not emptied:
  // nothing is lost until the job starts its listing. nullptr, with the
  // system's error code in `error`, when it cannot be opened.
  static std::unique_ptr<Output> open(const char* path, bool append,
                                      int* error);
  // Closes the stream; pending text is written out first.
  ~Output();
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  // True when the file is the one `identity` names.
  bool is_file(const platform::FileIdentity& identity) const;
  // Takes an exclusive lock on a regular file, held until the close, and
  // empties it unless appending. False, with `error` set, on failure.
  bool begin(int* error);
  // Appends `length` bytes after everything written before.
  void write(const char* bytes, size_t length);
  // Room for a piece of at most `length` bytes, to be committed.
  char* reserve(size_t length);
  void commit(size_t length) { used_ += length; }
  // Writes out what is pending and closes the stream. False when any write,
  // the flush or the close failed; `error` then holds the error code.
  bool close(int* error);

 private:
  Output(FILE* stream, bool append);
  void flush_pending();

  FILE* stream_;
  bool append_;
  size_t used_ = 0;
  std::unique_ptr<char[]> pending_;
};

// Formats one piece (a constant format of ours) and appends exactly its
// bytes, without terminator or line-end translation. A null output writes
// nothing.
void emit(Output* output, const char* format, ...)
    __attribute__((format(printf, 2, 3)));

#endif  // QUARNEL_BASE_OUTPUT_H_
