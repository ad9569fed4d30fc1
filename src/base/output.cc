#include "base/output.h"

#include <cerrno>
#include <cstdarg>
#include <cstring>

#include "base/text.h"

namespace {
static_assert(kLineRoom < (1 << 16), "a line fits the buffer");
}  // namespace

std::unique_ptr<Output> Output::open(const char* path, bool append,
                                     int* error) {
  FILE* stream = platform::host().open_for_output(path, append, error);
  if (stream == nullptr) return nullptr;
  return std::unique_ptr<Output>(new Output(stream, append));
}

Output::Output(FILE* stream, bool append)
    : stream_(stream), append_(append), pending_(new char[kCapacity]) {}

Output::~Output() {
  if (stream_ == nullptr) return;
  flush_pending();
  std::fclose(stream_);
}

bool Output::is_file(const platform::FileIdentity& identity) const {
  platform::FileIdentity mine;
  return platform::identity_of(stream_, &mine) && mine == identity;
}

bool Output::begin(int* error) {
  return platform::lock_exclusively(stream_, error) &&
         (append_ || platform::empty_file(stream_, error));
}

// Listing text is wiped once written, as every text the program formats.
void Output::flush_pending() {
  if (used_ == 0) return;
  std::fwrite(pending_.get(), 1, used_, stream_);
  wipe(pending_.get(), used_);
  used_ = 0;
}

void Output::write(const char* bytes, size_t length) {
  if (length > kCapacity) {
    flush_pending();
    std::fwrite(bytes, 1, length, stream_);
    return;
  }
  char* room = reserve(length);
  std::memcpy(room, bytes, length);
  commit_to(room + length);
}

bool Output::close(int* error) {
  flush_pending();
  errno = 0;
  bool written = std::fflush(stream_) == 0 && !std::ferror(stream_);
  *error = errno;
  if (std::fclose(stream_) != 0 && written) {
    written = false;
    *error = errno;
  }
  stream_ = nullptr;
  if (!written && *error == 0) *error = EIO;
  return written;
}

void emit(Output* output, const char* format, ...) {
  if (output == nullptr) return;
  va_list arguments;
  va_start(arguments, format);
  OwnedText text = format_text_v(format, arguments);
  va_end(arguments);
  output->write(text.c_str(), text.length());
  wipe(text.bytes.get(), text.length());
}
