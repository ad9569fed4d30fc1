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
  platform::identity_of(file, &result.identity);
  read_to_end(file, &result);
  std::fclose(file);
  return result;
}

std::unique_ptr<char[]> directory_of(const char* path) {
  std::string copy(path);
  for (char& c : copy) {
    if (is_separator(c)) c = platform::kPathSeparator;
  }
  size_t last = copy.rfind(platform::kPathSeparator);
  size_t name_start = last == std::string::npos ? 0 : last + 1;
  if (copy.find('.', name_start) == std::string::npos) {
    return copy_of(copy.c_str(), copy.size());
  }
  if (last == std::string::npos) return copy_of(".", 1);
  return copy_of(copy.c_str(), last);
}

std::unique_ptr<char[]> base_name_of(const char* path) {
  const char* name = path;
  for (const char* p = path; *p != '\0'; ++p) {
    if (is_separator(*p)) name = p + 1;
  }
  const char* dot = std::strrchr(path, '.');
  if (dot == nullptr || dot < name) return copy_of("", 0);
  return copy_of(name, static_cast<size_t>(dot - name));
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
  job.image_path = path;
  job.output_dir = directory_of(path);
  job.base_name = base_name_of(path);
  job.failure_cause.clear();
  job.loaded = 1;
}
