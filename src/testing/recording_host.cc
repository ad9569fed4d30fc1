#include "testing/recording_host.h"

#include <cstring>
#include <memory>

namespace {

// The native file, until its budget of bytes is spent.
class LimitedFile : public platform::OutputFile {
 public:
  LimitedFile(std::unique_ptr<platform::OutputFile> file, int64_t budget,
              int error)
      : file_(std::move(file)), budget_(budget), error_(error) {}
  bool write(const char* bytes, size_t length, int* error) override {
    if (budget_ >= 0 && static_cast<int64_t>(length) > budget_) {
      file_->write(bytes, static_cast<size_t>(budget_), error);
      budget_ = 0;
      *error = error_;
      return false;
    }
    if (budget_ >= 0) budget_ -= static_cast<int64_t>(length);
    return file_->write(bytes, length, error);
  }
  bool finish(int* error) override { return file_->finish(error); }

 private:
  std::unique_ptr<platform::OutputFile> file_;
  int64_t budget_;
  int error_;
};

}  // namespace

RecordingHost::RecordingHost() { platform::install_host(this); }

RecordingHost::~RecordingHost() { platform::install_host(nullptr); }

void RecordingHost::message_box(const char* caption, const char* text) {
  boxes.push_back(Box{caption, text});
}

void RecordingHost::explain(const char* text) {
  explanations.push_back(text);
}

void RecordingHost::computer_name(char* buffer, uint32_t* size) {
  if (name.size() + 1 > *size) return;
  std::memcpy(buffer, name.c_str(), name.size() + 1);
  *size = static_cast<uint32_t>(name.size());
}

bool RecordingHost::identify(const char* path, bool* exists,
                             platform::FileIdentity* identity, int* error) {
  if (identify_error == 0) {
    return Host::identify(path, exists, identity, error);
  }
  *error = identify_error;
  return false;
}

std::unique_ptr<platform::OutputFile> RecordingHost::open_output(
    const char* path, bool append, int* error) {
  std::unique_ptr<platform::OutputFile> file =
      Host::open_output(path, append, error);
  if (file == nullptr || write_budget < 0) return file;
  return std::unique_ptr<platform::OutputFile>(
      new LimitedFile(std::move(file), write_budget, write_error));
}
