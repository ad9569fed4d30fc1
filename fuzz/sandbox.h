// A host for fuzzing: whatever path a command line names, reading gives one
// small fixed image and writing lands in a private directory.
#ifndef QUARNEL_FUZZ_SANDBOX_H_
#define QUARNEL_FUZZ_SANDBOX_H_

#include <string>

#include "testing/recording_host.h"

class SandboxHost : public RecordingHost {
 public:
  // Makes the private directory and writes the fixed image into it.
  SandboxHost();

  FILE* open_for_reading(const char* path,
                         platform::Problem* problem) override;
  std::unique_ptr<platform::OutputFile> open_output(
      const char* path, bool append, platform::OutputGuard* guard,
      platform::Problem* problem) override;

  // Removes the outputs of the previous run.
  void clear_outputs();
  // Makes `bytes` the file every path reads.
  void set_image(const std::string& bytes);

 private:
  std::string output_path(const char* path) const;

  std::string root_;
};

#endif  // QUARNEL_FUZZ_SANDBOX_H_
