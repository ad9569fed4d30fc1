// Fuzzes the label passes and both listings over any image, range and
// flags. Input: start, finish, org (4 bytes each, little-endian), a flags
// byte, then the image.
#include <cstdint>
#include <cstring>

#include "job/job.h"
#include "listing/code_listing.h"
#include "listing/data_listing.h"
#include "listing/label_targets.h"

namespace {

uint32_t read32(const uint8_t* bytes) {
  return bytes[0] | bytes[1] << 8 | bytes[2] << 16 |
         static_cast<uint32_t>(bytes[3]) << 24;
}

// Raw 32-bit values reach the edges; reduced ones land in and around the
// image, where the interesting limits are.
uint32_t position(uint32_t raw, bool keep_raw, uint32_t image_size) {
  return keep_raw ? raw : raw % (image_size + 4);
}

void set_up(Job& job, const uint8_t* data, size_t size) {
  uint8_t flags = data[12];
  uint32_t image_size = static_cast<uint32_t>(size - 13);
  // An exact-size copy, so a read past the image is caught.
  job.image.reset(new uint8_t[image_size > 0 ? image_size : 1]);
  std::memcpy(job.image.get(), data + 13, image_size);
  job.image_size = static_cast<int32_t>(image_size);
  job.start = job.cursor = position(read32(data), flags & 0x10, image_size);
  job.finish = position(read32(data + 4), flags & 0x20, image_size);
  job.org = read32(data + 8);
  job.labels = flags & 1;
  job.comments = (flags >> 1) & 1;
  job.addresses = (flags >> 2) & 1;
  job.prev_opcode = (flags & 8) ? 0x60 : 0;
  job.loaded = 1;
  int error = 0;
  job.output.reset(
      new Output(platform::host().open_output("/dev/null", false, &error)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 13 || size > (1u << 20)) return 0;
  Job code;
  set_up(code, data, size);
  TargetIndex targets;
  if (!code.labels || find_targets(code, &targets)) list_code(code, targets);

  Job bytes;
  set_up(bytes, data, size);
  list_data(bytes);
  return 0;
}
