#include "job/image.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <string>

#include "base/text.h"

namespace {

// `image_size` is a signed 32-bit count.
const size_t kLargestImage = INT32_MAX;
const size_t kFirstGuess = 4096;  // for files that report no size

std::unique_ptr<char[]> copy_of(const char* text, size_t length) {
  std::unique_ptr<char[]> copy(new char[length + 1]);
  std::memcpy(copy.get(), text, length);
  copy[length] = '\0';
  return copy;
}

bool is_separator(char c) {
  return c != '\0' && std::strchr(platform::kPathSeparators, c) != nullptr;
}

// Moves the `used` bytes into a new buffer of `capacity` bytes.
bool grow(std::unique_ptr<uint8_t[]>* bytes, size_t used, size_t capacity) {
  uint8_t* larger = new (std::nothrow) uint8_t[capacity];
  if (larger == nullptr) return false;
  if (used > 0) std::memcpy(larger, bytes->get(), used);
  bytes->reset(larger);
  return true;
}

// Reads to the end of `file`. The reported size is only a first guess (a
// file in /proc reports 0, one in /sys 4096); one byte more shows the end.
bool read_to_end(FILE* file, FileBytes* result) {
  int64_t reported = platform::reported_size(file);
  if (reported > static_cast<int64_t>(kLargestImage)) {
    result->problem = "its size is 2 GiB or more";
    return false;
  }
  size_t capacity =
      reported > 0 ? static_cast<size_t>(reported) + 1 : kFirstGuess;
  std::unique_ptr<uint8_t[]> bytes;
  size_t used = 0;
  for (bool room = grow(&bytes, 0, capacity); room;
       room = grow(&bytes, used, capacity)) {
    errno = 0;
    used += std::fread(bytes.get() + used, 1, capacity - used, file);
    if (std::ferror(file)) {
      result->problem = platform::error_text(errno != 0 ? errno : EIO);
      return false;
    }
    if (used < capacity) {
      result->bytes = std::move(bytes);
      result->size = static_cast<int32_t>(used);
      return true;
    }
    if (used > kLargestImage) {
      result->problem = "its size is 2 GiB or more";
      return false;
    }
    capacity = std::min(2 * capacity, kLargestImage + 1);
  }
  result->out_of_memory = true;
  result->problem = "not enough memory";
  return false;
}

}  // namespace

FileBytes read_whole_file(const char* path) {
  FileBytes result;
  FILE* file = platform::host().open_for_reading(path, &result.problem);
  if (file == nullptr) return result;
  if (!platform::identity_of(file, &result.identity, &result.identity_error) &&
      result.identity_error == 0) {
    result.identity_error = EIO;
  }
  read_to_end(file, &result);
  std::fclose(file);
  return result;
}

// Where the file name of `path` begins.
const char* name_of(const char* path) {
  const char* name = path;
  for (const char* p = path; *p != '\0'; ++p) {
    if (is_separator(*p)) name = p + 1;
  }
  return name;
}

std::unique_ptr<char[]> directory_of(const char* path) {
  const char* name = name_of(path);
  if (name == path) return copy_of(".", 1);
  std::string directory(path, static_cast<size_t>(name - 1 - path));
  for (char& c : directory) {
    if (is_separator(c)) c = platform::kPathSeparator;
  }
  return copy_of(directory.c_str(), directory.size());
}

// The extension starts at the name's last dot, unless that dot opens the
// name (".rom" is a name, not an extension).
std::unique_ptr<char[]> base_name_of(const char* path) {
  const char* name = name_of(path);
  const char* dot = std::strrchr(name, '.');
  size_t length = dot == nullptr || dot == name ? std::strlen(name)
                                                : static_cast<size_t>(dot - name);
  return copy_of(name, length);
}

void load_image(Job& job, const char* path) {
  job.loaded = 0;
  job.image.reset();  // an earlier image need not stay beside the new one
  FileBytes file = read_whole_file(path);
  if (file.bytes == nullptr) {
    job.failure_cause =
        file.out_of_memory
            ? format_text("not enough memory for the ROM image \"%s\"", path)
                  .c_str()
            : format_text("cannot read ROM image \"%s\": %s", path,
                          file.problem.c_str())
                  .c_str();
    return;
  }
  job.image = std::move(file.bytes);
  job.image_size = file.size;
  job.image_identity = file.identity;
  job.image_identity_error = file.identity_error;
  job.image_path = path;
  job.output_dir = directory_of(path);
  job.base_name = base_name_of(path);
  job.failure_cause.clear();
  job.loaded = 1;
}
