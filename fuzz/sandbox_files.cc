/*
 * SandboxHost keeps every file in one directory made by mkdtemp. Reading any non-empty path opens
 * that directory's one image file, which the constructor fills with kImage and set_image()
 * overwrites. Writing goes to one of four out files, picked by hashing the path. clear_outputs()
 * unlinks those files so that each run starts without the last run's outputs.
 */
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "fuzz/sandbox.h"

namespace {

const int kOutputSlots = 4;

// A 6502 program with JSR, JMP, branches, RTS, RTI and illegal opcodes.
const unsigned char kImage[] = {
    0x78, 0xD8, 0xA2, 0xFF, 0x9A, 0x20, 0x10, 0xC0, 0x4C, 0x00, 0xC0, 0x02,
    0x6C, 0xFC, 0xFF, 0x40, 0xA0, 0x07, 0xB9, 0x20, 0xC0, 0x88, 0x10, 0xFA,
    0xD0, 0x80, 0xF0, 0x7F, 0x60, 0xFF, 0xB6, 0x10, 0x20, 0x00, 0x00, 0xEA};

}  // namespace

SandboxHost::SandboxHost() {
  char pattern[] = "/tmp/quarnel-fuzz-XXXXXX";
  if (mkdtemp(pattern) == nullptr) std::abort();
  root_ = pattern;
  FILE* image = std::fopen((root_ + "/image").c_str(), "wb");
  std::fwrite(kImage, 1, sizeof kImage, image);
  std::fclose(image);
}

void SandboxHost::set_image(const std::string& bytes) {
  FILE* image = std::fopen((root_ + "/image").c_str(), "wb");
  if (image == nullptr) std::abort();
  std::fwrite(bytes.data(), 1, bytes.size(), image);
  std::fclose(image);
}

std::string SandboxHost::output_path(const char* path) const {
  // Paths map to slot files by hash modulo kOutputSlots, so distinct paths may share one file;
  // clear_outputs() removes the same four names.
  size_t slot = std::hash<std::string>()(path) % kOutputSlots;
  return root_ + "/out" + std::to_string(slot);
}

void SandboxHost::clear_outputs() {
  for (int slot = 0; slot < kOutputSlots; ++slot) {
    unlink((root_ + "/out" + std::to_string(slot)).c_str());
  }
}

FILE* SandboxHost::open_for_reading(const char* path,
                                    platform::Problem* problem) {
  // An empty path fails with ENOENT before the image is opened, as in open_output().
  if (*path == '\0') {
    problem->error = ENOENT;
    return nullptr;
  }
  return Host::open_for_reading((root_ + "/image").c_str(), problem);
}

std::unique_ptr<platform::OutputFile> SandboxHost::open_output(
    const char* path, bool append, platform::OutputGuard* guard,
    platform::Problem* problem) {
  if (*path == '\0') {
    problem->error = ENOENT;
    return nullptr;
  }
  return RecordingHost::open_output(output_path(path).c_str(), append,
                                    guard, problem);
}
