#include "image/image.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

const size_t kFirstGuess = 4096;         // for files that report no size

// Moves the `used` bytes into a new buffer of `capacity` bytes.
void grow(std::unique_ptr<uint8_t[]>* bytes, size_t used, size_t capacity) {
  std::unique_ptr<uint8_t[]> larger(new uint8_t[capacity]);
  if (used > 0) std::memcpy(larger.get(), bytes->get(), used);
  *bytes = std::move(larger);
}

bool too_large(size_t largest, Image* image, platform::Problem* problem) {
  image->too_large = true;
  problem->reason = largest == kLargestImage
                        ? "its size is 2 GiB or more"
                        : "it holds more than " + platform::grouped(largest) +
                              " bytes";
  return false;
}

// Reads to the end of `file`. The reported size is only a first guess (a
// file in /proc reports 0, one in /sys 4096); one byte more shows the end.
bool read_to_end(FILE* file, size_t largest, Image* image,
                 platform::Problem* problem) {
  int64_t reported = platform::reported_size(file);
  if (reported > static_cast<int64_t>(largest)) {
    return too_large(largest, image, problem);
  }
  size_t capacity =
      reported > 0 ? static_cast<size_t>(reported) + 1 : kFirstGuess;
  std::unique_ptr<uint8_t[]> bytes;
  size_t used = 0;
  for (grow(&bytes, 0, capacity);; grow(&bytes, used, capacity)) {
    errno = 0;
    used += std::fread(bytes.get() + used, 1, capacity - used, file);
    if (std::ferror(file)) {
      problem->error = errno != 0 ? errno : EIO;
      return false;
    }
    if (used < capacity) break;
    if (used > largest) return too_large(largest, image, problem);
    capacity = std::min(2 * capacity, largest + 1);
  }
  image->bytes = std::move(bytes);
  image->size = static_cast<uint32_t>(used);
  return true;
}

// Closes the file however the reading ends.
struct Closer {
  FILE* file;
  ~Closer() { std::fclose(file); }
};

}  // namespace

bool load_image(platform::Host& host, const char* path, Image* image,
                platform::Problem* problem, size_t largest) {
  problem->what = platform::naming("cannot read ROM image", path);
  problem->path = path;
  FILE* file = host.open_for_reading(path, problem);
  if (file == nullptr) return false;
  Closer closer{file};
  image->path = path;
  image->identity_known = platform::identity_of(file, &image->identity,
                                                &image->identity_problem);
  return read_to_end(file, largest, image, problem);
}
