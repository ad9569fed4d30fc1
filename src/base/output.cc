/*
 * Gathers listing text in a 64 KiB pending buffer and hands it to a platform::OutputFile in large
 * writes, in call order. write copies small pieces in through reserve and commit_to; a piece
 * longer than the buffer flushes what is pending and goes to the file directly. After the first
 * failed write, bytes are still counted but no longer written, and close reports the kept problem.
 * text_output backs an Output with a string.
 */
#include "base/output.h"

#include <cerrno>
#include <cstdarg>
#include <cstring>

#include "base/text.h"

namespace {
// reserve(kLineRoom) on a flushed buffer must find room for a whole LineWriter line.
static_assert(kLineRoom < (1 << 16), "a line fits the buffer");
}  // namespace

std::unique_ptr<char[]> Output::make_buffer() {
  return std::unique_ptr<char[]>(new char[kCapacity]);
}

Output::Output(std::unique_ptr<platform::OutputFile> file,
               std::unique_ptr<char[]> buffer)
    : file_(std::move(file)), pending_(std::move(buffer)) {}

// Only wipes what is still pending; nothing is finished here.
Output::~Output() { wipe(pending_.get(), used_); }

void Output::hand_over(const char* bytes, size_t length) {
  handed_ += length;
  if (!failed_) failed_ = !file_->write(bytes, length, &problem_);
}

// Listing text is wiped once written, as every text the program formats.
void Output::flush_pending() {
  if (used_ == 0) return;
  hand_over(pending_.get(), used_);
  wipe(pending_.get(), used_);
  used_ = 0;
}

void Output::write(const char* bytes, size_t length) {
  // Such a piece cannot fit even an empty buffer; flushing first keeps it after the earlier bytes.
  if (length > kCapacity) {
    flush_pending();
    hand_over(bytes, length);
    return;
  }
  char* room = reserve(length);
  std::memcpy(room, bytes, length);
  commit_to(room + length);
}

bool Output::close(platform::Problem* problem) {
  // A single output's failing index is always 0, so it is dropped.
  size_t failed = 0;
  return close_together({this}, problem, &failed);
}

bool Output::close_together(const std::vector<Output*>& outputs,
                            platform::Problem* problem, size_t* failed) {
  std::vector<platform::OutputFile*> files;
  for (size_t i = 0; i < outputs.size(); ++i) {
    Output& output = *outputs[i];
    output.flush_pending();
    // On the first failed output, every other output is abandoned too, so no file of the set is
    // finished.
    if (output.failed_) {
      *failed = i;
      for (Output* each : outputs) {
        if (each != &output) each->abandon();
      }
      output.file_->abandon(&output.problem_);
      *problem = output.problem_;
      // A false return then still carries a cause when the file reported none.
      if (problem->error == 0 && problem->reason.empty()) problem->error = EIO;
      return false;
    }
    files.push_back(output.file_.get());
  }
  if (platform::finish_together(files, problem, failed)) return true;
  if (problem->error == 0 && problem->reason.empty()) problem->error = EIO;
  return false;
}

void Output::abandon() {
  wipe(pending_.get(), used_);
  used_ = 0;
  platform::Problem ignored;
  file_->abandon(&ignored);
}

void emit(Output* output, const char* format, ...) {
  if (output == nullptr) return;
  va_list arguments;
  va_start(arguments, format);
  OwnedText text = format_text_v(format, arguments);
  va_end(arguments);
  output->write(text.c_str(), text.length());
  // The formatted copy is wiped once written, like the flushed buffer.
  wipe(text.bytes.get(), text.length());
}

namespace {

// Keeps what is written in a string; finishing it changes no file.
class TextFile : public platform::OutputFile {
 public:
  explicit TextFile(std::string* text) : text_(text) {}
  Target target() const override { return Target::Created; }
  // Never fails, so a text output never stops writing.
  bool write(const char* bytes, size_t length, platform::Problem*) override {
    text_->append(bytes, length);
    return true;
  }
  bool prepare(platform::Problem*) override { return true; }
  bool finish(platform::Problem*) override { return true; }
  bool abandon(platform::Problem*) override { return true; }

 private:
  std::string* text_;
};

}  // namespace

std::unique_ptr<Output> text_output(std::string* text) {
  return std::unique_ptr<Output>(new Output(
      std::unique_ptr<platform::OutputFile>(new TextFile(text)),
      Output::make_buffer()));
}
