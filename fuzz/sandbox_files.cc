#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <functional>
#include <string>

#include "fuzz/sandbox.h"
#include "platform/platform.h"

namespace {

std::string root;
const int kOutputSlots = 4;

// A 6502 program with JSR, JMP, branches, RTS, RTI and illegal opcodes.
const unsigned char kImage[] = {
    0x78, 0xD8, 0xA2, 0xFF, 0x9A, 0x20, 0x10, 0xC0, 0x4C, 0x00, 0xC0, 0x02,
    0x6C, 0xFC, 0xFF, 0x40, 0xA0, 0x07, 0xB9, 0x20, 0xC0, 0x88, 0x10, 0xFA,
    0xD0, 0x80, 0xF0, 0x7F, 0x60, 0xFF, 0xB6, 0x10, 0x20, 0x00, 0x00, 0xEA};

std::string output_path(const char* path) {
  size_t slot = std::hash<std::string>()(path) % kOutputSlots;
  return root + "/out" + std::to_string(slot);
}

}  // namespace

namespace sandbox {

void set_up() {
  char pattern[] = "/tmp/quarnel-fuzz-XXXXXX";
  if (mkdtemp(pattern) == nullptr) std::abort();
  root = pattern;
  FILE* image = std::fopen((root + "/image").c_str(), "wb");
  std::fwrite(kImage, 1, sizeof kImage, image);
  std::fclose(image);
}

void clear_outputs() {
  for (int slot = 0; slot < kOutputSlots; ++slot) {
    unlink((root + "/out" + std::to_string(slot)).c_str());
  }
}

}  // namespace sandbox

namespace platform {

FILE* open_named(const char* path, const char* mode, int* error) {
  errno = 0;
  FILE* file = nullptr;
  if (*path == '\0') {
    errno = ENOENT;
  } else if (mode[0] == 'r') {
    file = std::fopen((root + "/image").c_str(), mode);
  } else {
    file = std::fopen(output_path(path).c_str(), mode);
  }
  *error = file != nullptr ? 0 : errno;
  return file;
}

std::string host_path(const char* path) { return path; }

// Derived paths name outputs only.
FILE* open_derived(const char* path, const char* mode, int* error) {
  errno = 0;
  FILE* file = std::fopen(output_path(path).c_str(), mode);
  *error = file != nullptr ? 0 : errno;
  return file;
}

}  // namespace platform
