#include "job/output.h"

#include <cerrno>
#include <cstdarg>

#include "frame/quick_format.h"
#include "frame/text.h"

namespace {
// Listings are written in many small pieces; a large buffer keeps the
// number of system calls low.
const size_t kOutputBufferSize = 1 << 18;
const size_t kPieceCapacity = 256;
}  // namespace

void emit(FILE* stream, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  va_list again;
  va_copy(again, arguments);
  // Listing pieces are short: most are formatted on the stack.
  char piece[kPieceCapacity];
  size_t length = 0;
  if (quick_format(piece, sizeof piece, &length, format, arguments)) {
    if (stream != nullptr) std::fwrite(piece, 1, length, stream);
    wipe(piece, length);
  } else {
    OwnedText text = format_text_v(format, again);
    if (stream != nullptr) std::fwrite(text.c_str(), 1, text.length(), stream);
    wipe(text.bytes.get(), text.length());
  }
  va_end(again);
  va_end(arguments);
}

void replace_output(Job& job, FILE* stream) {
  if (job.output != nullptr) std::fclose(job.output);
  job.output = stream;
  if (stream != nullptr) {
    std::setvbuf(stream, nullptr, _IOFBF, kOutputBufferSize);
  }
}

bool close_output(Job& job, int* error) {
  FILE* stream = job.output;
  job.output = nullptr;
  errno = 0;
  bool written = std::fflush(stream) == 0 && !std::ferror(stream);
  *error = errno;
  if (std::fclose(stream) != 0 && written) {
    written = false;
    *error = errno;
  }
  if (!written && *error == 0) *error = EIO;
  return written;
}
