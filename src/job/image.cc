#include "job/image.h"

#include <cerrno>
#include <cstring>
#include <new>
#include <string>

#include "frame/text.h"

namespace {

std::unique_ptr<char[]> copy_of(const char* text, size_t length) {
  std::unique_ptr<char[]> copy(new char[length + 1]);
  std::memcpy(copy.get(), text, length);
  copy[length] = '\0';
  return copy;
}

// The size a stream measures at its end; -1 when it cannot be measured or
// does not fit a signed 32-bit count.
long measured_size(FILE* file) {
  if (std::fseek(file, 0, SEEK_END) != 0) return -1;
  long size = std::ftell(file);
  return size >= 0 && size <= INT32_MAX ? size : -1;
}

bool read_into(FILE* file, FileBytes* result) {
  uint8_t* bytes =
      new (std::nothrow) uint8_t[result->size > 0 ? result->size : 1];
  if (bytes == nullptr) {
    result->problem = "the image does not fit in memory";
    return false;
  }
  result->bytes.reset(bytes);
  std::rewind(file);
  size_t got = std::fread(bytes, 1, static_cast<size_t>(result->size), file);
  if (std::ferror(file)) {
    result->bytes.reset();
    result->problem = platform::error_text(errno != 0 ? errno : EIO);
    return false;
  }
  std::memset(bytes + got, 0, static_cast<size_t>(result->size) - got);
  return true;
}

}  // namespace

FileBytes read_whole_file(const char* path) {
  FileBytes result;
  int error = 0;
  FILE* file = platform::open_named(path, "rb", &error);
  if (file == nullptr) {
    result.problem = platform::error_text(error);
    return result;
  }
  long size = -1;
  if (!platform::is_regular(file)) {
    result.problem = "not a regular file";
  } else if ((size = measured_size(file)) < 0) {
    result.problem = "its size is 2 GiB or more, or cannot be measured";
  } else {
    result.size = static_cast<int32_t>(size);
    platform::identity_of(file, &result.identity);
    errno = 0;
    read_into(file, &result);
  }
  std::fclose(file);
  return result;
}

std::unique_ptr<char[]> directory_of(const char* path) {
  std::string copy(path);
  for (char& c : copy) {
    if (c == '/') c = '\\';
  }
  size_t last = copy.rfind('\\');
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
    if (*p == '\\' || *p == '/') name = p + 1;
  }
  const char* dot = std::strrchr(path, '.');
  if (dot == nullptr || dot < name) return copy_of("", 0);
  return copy_of(name, static_cast<size_t>(dot - name));
}

void load_image(Job& job, const char* path) {
  job.loaded = 0;
  FileBytes file = read_whole_file(path);
  job.image = std::move(file.bytes);
  if (job.image == nullptr) {
    OwnedText cause =
        format_text("cannot read ROM image \"%s\": %s", path, file.problem);
    note_failure(job, cause.c_str());
    return;
  }
  // The size is measured again on a second opening; the image holds no
  // more than the first reading delivered.
  int error = 0;
  long size = 0;
  if (FILE* again = platform::open_named(path, "rb", &error)) {
    size = measured_size(again);
    std::fclose(again);
  }
  job.image_size =
      size < 0 || size > file.size ? file.size : static_cast<int32_t>(size);
  job.image_identity = file.identity;
  job.output_dir = directory_of(path);
  job.base_name = base_name_of(path);
  job.failure_cause.reset();
  job.loaded = 1;
}
