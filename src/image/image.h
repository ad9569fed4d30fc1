// The ROM image: the whole file in memory, and which file it was.
#ifndef QUARNEL_IMAGE_IMAGE_H_
#define QUARNEL_IMAGE_IMAGE_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "image/byte_view.h"
#include "platform/platform.h"

struct Image {
  std::unique_ptr<uint8_t[]> bytes;  // `size` bytes, or none before loading
  uint32_t size = 0;                 // below 2 GiB
  std::string path;                  // as the user named it
  // As the disk knows it, so that no output ever replaces it; when it
  // could not be read, `identity_problem` says why.
  platform::FileIdentity identity = {};
  platform::Problem identity_problem;
  bool identity_known = false;
  bool too_large = false;  // refused for its size, before it was read whole

  ByteView view() const { return ByteView{bytes.get(), size}; }
};

// The most a file may hold to be read as an image.
constexpr size_t kLargestImage = INT32_MAX;  // offsets stay below 2 GiB

// Reads the regular file at `path` to its end: the bytes are exactly what
// the file delivered. False, with `problem`, for anything else, when a
// read fails, and for more than `largest` bytes (`too_large` set; a size
// the file reports is refused before anything is read). Throws
// std::bad_alloc when memory runs out.
bool load_image(platform::Host& host, const char* path, Image* image,
                platform::Problem* problem, size_t largest = kLargestImage);

#endif  // QUARNEL_IMAGE_IMAGE_H_
