#include "job/output.h"

#include <cerrno>
#include <cstdarg>

#include "frame/quick_format.h"
#include "frame/text.h"

namespace {

const size_t kPendingCapacity = 1 << 16;
const size_t kPieceCapacity = 256;  // room kept free for the next piece

// Pieces waiting for their stream, in call order: listings are written in
// millions of small pieces, and one write per piece would dominate.
struct Pending {
  FILE* stream = nullptr;
  size_t used = 0;
  char bytes[kPendingCapacity];
};
Pending pending;

void flush_pending() {
  if (pending.used > 0 && pending.stream != nullptr) {
    std::fwrite(pending.bytes, 1, pending.used, pending.stream);
  }
  wipe(pending.bytes, pending.used);
  pending.used = 0;
}

// Formats a piece that the quick formatter refuses, and writes it after
// everything pending.
void emit_slowly(FILE* stream, const char* format, va_list arguments) {
  OwnedText text = format_text_v(format, arguments);
  flush_pending();
  std::fwrite(text.c_str(), 1, text.length(), stream);
  wipe(text.bytes.get(), text.length());
}

}  // namespace

void emit(FILE* stream, const char* format, ...) {
  if (stream == nullptr) return;
  if (pending.stream != stream) {
    flush_pending();
    pending.stream = stream;
  }
  if (kPendingCapacity - pending.used < kPieceCapacity) flush_pending();
  va_list arguments;
  va_start(arguments, format);
  va_list again;
  va_copy(again, arguments);
  char* piece = pending.bytes + pending.used;
  size_t length = 0;
  if (quick_format(piece, kPieceCapacity, &length, format, arguments)) {
    pending.used += length;
  } else {
    wipe(piece, kPieceCapacity);
    emit_slowly(stream, format, again);
  }
  va_end(again);
  va_end(arguments);
}

int close_stream(FILE* stream) {
  if (pending.stream == stream) {
    flush_pending();
    pending.stream = nullptr;
  }
  return std::fclose(stream);
}

void replace_output(Job& job, FILE* stream) {
  if (job.output != nullptr) close_stream(job.output);
  job.output = stream;
}

bool close_output(Job& job, int* error) {
  FILE* stream = job.output;
  job.output = nullptr;
  if (pending.stream == stream) flush_pending();
  errno = 0;
  bool written = std::fflush(stream) == 0 && !std::ferror(stream);
  *error = errno;
  if (close_stream(stream) != 0 && written) {
    written = false;
    *error = errno;
  }
  if (!written && *error == 0) *error = EIO;
  return written;
}
