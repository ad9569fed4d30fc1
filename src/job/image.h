// Loading the ROM image and naming the default output after it.
#ifndef QUARNEL_JOB_IMAGE_H_
#define QUARNEL_JOB_IMAGE_H_

#include <cstdint>
#include <memory>
#include <string>

#include "job/job.h"
#include "platform/platform.h"

// The whole of a file, or (no bytes) why it could not be had.
struct FileBytes {
  std::unique_ptr<uint8_t[]> bytes;  // at least `size` bytes
  int32_t size = 0;
  platform::FileIdentity identity = {};
  int identity_error = 0;  // why `identity` could not be had, or 0
  std::string problem;  // set when bytes is none
  bool out_of_memory = false;
};

// Reads the regular file at `path` to its end: the bytes are exactly what
// the file delivered. Fails for anything else, for 2 GiB or more, and when
// a read fails or memory runs out.
FileBytes read_whole_file(const char* path);

// The directory part of `path`, separators written the host's way; "." for
// a bare file name.
std::unique_ptr<char[]> directory_of(const char* path);

// The file name of `path` without directory and extension (the part from
// its last dot, unless the name begins there); may be empty.
std::unique_ptr<char[]> base_name_of(const char* path);

// The ROM keyword: loads `path` into the job, or leaves `loaded` false and
// says why in the failure cause.
void load_image(Job& job, const char* path);

#endif  // QUARNEL_JOB_IMAGE_H_
