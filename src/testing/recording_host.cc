/*
 * Wraps the real host's file handling so tests can record user-facing output and force failures.
 * Message boxes and explanations are appended to public vectors. open_output either fails at once
 * with identify_error or delegates to the base host and, when write_budget is non-negative, wraps
 * the file in a LimitedFile. That wrapper forwards everything except write, which fails once the
 * byte budget runs out.
 */
#include "testing/recording_host.h"

#include <memory>

namespace {

// The native file, until its budget of bytes is spent.
class LimitedFile : public platform::OutputFile {
 public:
  LimitedFile(std::unique_ptr<platform::OutputFile> file, int64_t budget,
              int error)
      : file_(std::move(file)), budget_(budget), error_(error) {}
  // A write larger than the remaining budget sends only the remaining bytes to the real file,
  // ignores that result, and reports error_. For example, with budget 10 a 25-byte write puts 10
  // bytes on disk and fails. With budget 0 the first nonempty write fails with nothing written.
  bool write(const char* bytes, size_t length,
             platform::Problem* problem) override {
    if (static_cast<int64_t>(length) > budget_) {
      file_->write(bytes, static_cast<size_t>(budget_), problem);
      budget_ = 0;
      problem->error = error_;
      return false;
    }
    budget_ -= static_cast<int64_t>(length);
    return file_->write(bytes, length, problem);
  }
  Target target() const override { return file_->target(); }
  bool prepare(platform::Problem* problem) override {
    return file_->prepare(problem);
  }
  bool finish(platform::Problem* problem) override {
    return file_->finish(problem);
  }
  bool abandon(platform::Problem* problem) override {
    return file_->abandon(problem);
  }
  bool unfinish(platform::Problem* problem) override {
    return file_->unfinish(problem);
  }
  void settle() override { file_->settle(); }

 private:
  std::unique_ptr<platform::OutputFile> file_;
  int64_t budget_;
  int error_;
};

}  // namespace

void RecordingHost::message_box(const char* caption, const char* text) {
  boxes.push_back(Box{caption, text});
}

void RecordingHost::explain(const char* text) {
  explanations.push_back(text);
}

std::unique_ptr<platform::OutputFile> RecordingHost::open_output(
    const char* path, bool append, platform::OutputGuard* guard,
    platform::Problem* problem) {
  // This check comes before the real open, so no file is ever created; guard->unknown is set so
  // the caller treats the output's identity as unread.
  if (identify_error != 0) {
    if (guard != nullptr) guard->unknown = true;
    problem->error = identify_error;
    return nullptr;
  }
  std::unique_ptr<platform::OutputFile> file =
      Host::open_output(path, append, guard, problem);
  // A failed real open, or a negative budget, returns the native file unwrapped.
  if (file == nullptr || write_budget < 0) return file;
  return std::unique_ptr<platform::OutputFile>(
      new LimitedFile(std::move(file), write_budget, write_error));
}
