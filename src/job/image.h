// Loading the ROM image and naming the default output after it.
#ifndef QUARNEL_JOB_IMAGE_H_
#define QUARNEL_JOB_IMAGE_H_

#include <cstdint>
#include <memory>

#include "job/job.h"
#include "platform/platform.h"

// The whole of a file, or (no bytes) why it could not be had.
struct FileBytes {
  std::unique_ptr<uint8_t[]> bytes;
  int32_t size = 0;
  platform::FileIdentity identity = {};
  const char* problem = nullptr;  // set when bytes is none
};

// Reads the file at `path` whole. Fails for anything but a regular file of
// less than 2 GiB that opens and reads; bytes the read does not deliver
// are zero.
FileBytes read_whole_file(const char* path);

// The directory part of `path` with "/" turned into "\"; "." for a bare
// file name. A final name without a "." counts as part of the directory.
std::unique_ptr<char[]> directory_of(const char* path);

// The file name of `path` without directory and extension; may be empty.
std::unique_ptr<char[]> base_name_of(const char* path);

// The ROM keyword: loads `path` into the job, or leaves `loaded` false.
void load_image(Job& job, const char* path);

#endif  // QUARNEL_JOB_IMAGE_H_
