// A host for tests: records every message box and explanation, supplies
// fixed facts, and fails file operations on demand.
#ifndef QUARNEL_TESTING_RECORDING_HOST_H_
#define QUARNEL_TESTING_RECORDING_HOST_H_

#include <string>
#include <vector>

#include "platform/platform.h"

class RecordingHost : public platform::Host {
 public:
  struct Box {
    std::string caption;
    std::string text;
  };

  void message_box(const char* caption, const char* text) override;
  void explain(const char* text) override;
  platform::VersionFacts version() override { return version_facts; }
  bool second_release() override { return release_2; }
  std::string computer_name() override { return name; }
  const char* build_date() override { return "Sep  6 2015"; }
  const char* build_time() override { return "15:02:07"; }
  // Faults on demand: the output's identity cannot be read
  // (`identify_error`); an output's writes fail with `write_error` once
  // `write_budget` bytes have been written (no limit when negative).
  std::unique_ptr<platform::OutputFile> open_output(
      const char* path, bool append, platform::OutputGuard* guard,
      platform::Problem* problem) override;

  std::vector<Box> boxes;
  std::vector<std::string> explanations;
  platform::VersionFacts version_facts = {};
  bool release_2 = false;
  std::string name = "WORKBENCH";
  int identify_error = 0;
  int64_t write_budget = -1;
  int write_error = 0;
};

#endif  // QUARNEL_TESTING_RECORDING_HOST_H_
