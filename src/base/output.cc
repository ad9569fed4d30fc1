#include "base/output.h"

#include <cerrno>
#include <cstdarg>
#include <cstring>

#include "base/text.h"

namespace {
static_assert(kLineRoom < (1 << 16), "a line fits the buffer");
}  // namespace

Output::Output(std::unique_ptr<platform::OutputFile> file)
    : file_(std::move(file)), pending_(new char[kCapacity]) {}

Output::~Output() { wipe(pending_.get(), used_); }

void Output::hand_over(const char* bytes, size_t length) {
  if (error_ == 0 && !file_->write(bytes, length, &error_) && error_ == 0) {
    error_ = EIO;
  }
}

// Listing text is wiped once written, as every text the program formats.
void Output::flush_pending() {
  if (used_ == 0) return;
  hand_over(pending_.get(), used_);
  wipe(pending_.get(), used_);
  used_ = 0;
}

void Output::write(const char* bytes, size_t length) {
  if (length > kCapacity) {
    flush_pending();
    hand_over(bytes, length);
    return;
  }
  char* room = reserve(length);
  std::memcpy(room, bytes, length);
  commit_to(room + length);
}

bool Output::close(int* error) {
  flush_pending();
  if (error_ == 0 && !file_->finish(&error_) && error_ == 0) error_ = EIO;
  *error = error_;
  return error_ == 0;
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
