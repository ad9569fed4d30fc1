// Outputs on Windows: a regular file is replaced by MoveFileExA, an
// appended one cut back with _chsize_s.
#include <windows.h>

// After windows.h, which they need.
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "platform/platform.h"

namespace platform {
namespace {

// The C library's code for the last Win32 error, for error_text.
int last_error_code() {
  switch (GetLastError()) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return EACCES;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    default:
      return EIO;
  }
}

bool write_all(int descriptor, const char* bytes, size_t length, int* error) {
  while (length > 0) {
    unsigned chunk = length > (1u << 30) ? (1u << 30)
                                         : static_cast<unsigned>(length);
    int written = _write(descriptor, bytes, chunk);
    if (written <= 0) {
      *error = written < 0 ? errno : ENOSPC;
      return false;
    }
    bytes += written;
    length -= static_cast<size_t>(written);
  }
  return true;
}

bool close_checked(int descriptor, int* error) {
  if (_close(descriptor) == 0) return true;
  *error = errno;
  return false;
}

HANDLE handle_of(int descriptor) {
  return reinterpret_cast<HANDLE>(_get_osfhandle(descriptor));
}

bool is_regular(int descriptor) {
  struct _stat64 facts;
  return GetFileType(handle_of(descriptor)) == FILE_TYPE_DISK &&
         _fstat64(descriptor, &facts) == 0 &&
         (facts.st_mode & _S_IFMT) == _S_IFREG;
}

// An open descriptor written through: what every output here shares.
class DescriptorFile : public OutputFile {
 public:
  explicit DescriptorFile(int descriptor) : descriptor_(descriptor) {}
  bool write(const char* bytes, size_t length, Problem* problem) override {
    return write_all(descriptor_, bytes, length, &problem->error);
  }

 protected:
  // Closes the descriptor once; false, with the error, when that fails.
  bool close_once(Problem* problem) {
    int descriptor = descriptor_;
    descriptor_ = -1;
    return close_checked(descriptor, &problem->error);
  }

  int descriptor_;
};

class DirectFile : public DescriptorFile {
 public:
  DirectFile(int descriptor, bool owned)
      : DescriptorFile(descriptor), owned_(owned) {}
  ~DirectFile() override {
    if (owned_ && descriptor_ >= 0) _close(descriptor_);
  }
  Target target() const override { return Target::Direct; }
  bool prepare(Problem*) override { return true; }
  bool finish(Problem* problem) override {
    if (!owned_) return true;
    return close_once(problem);
  }
  bool abandon(Problem*) override { return true; }

 private:
  bool owned_;
};

std::string hidden_beside(const std::string& target, unsigned attempt);

class ReplacingFile : public DescriptorFile {
 public:
  // `replaces`: a file of that name exists.
  ReplacingFile(int descriptor, std::string temporary, std::string target,
                bool replaces)
      : DescriptorFile(descriptor),
        temporary_(std::move(temporary)),
        target_(std::move(target)),
        replaces_(replaces) {}
  ~ReplacingFile() override {
    Problem ignored;
    if (!finished_) abandon(&ignored);
    settle();
  }
  Target target() const override {
    return replaces_ ? Target::Replaced : Target::Created;
  }
  // Closed: only the move is left.
  bool prepare(Problem* problem) override {
    if (descriptor_ < 0) return !temporary_.empty();
    if (close_once(problem)) return true;
    abandon(problem);
    return false;
  }
  bool finish(Problem* problem) override {
    int* error = &problem->error;
    if (!prepare(problem)) return false;
    keep_old();
    if (!MoveFileExA(temporary_.c_str(), target_.c_str(),
                     MOVEFILE_REPLACE_EXISTING)) {
      *error = last_error_code();
      settle();
      abandon(problem);
      return false;
    }
    temporary_.clear();
    finished_ = true;
    return true;
  }
  // The old file back from its second name; or, for a name that was
  // free, the new file removed.
  bool unfinish(Problem* problem) override {
    if (!finished_) return true;
    finished_ = false;
    bool back = !old_.empty() ? MoveFileExA(old_.c_str(), target_.c_str(),
                                            MOVEFILE_REPLACE_EXISTING) != 0
                              : !replaces_ && DeleteFileA(target_.c_str());
    if (back) {
      old_.clear();
      return true;
    }
    problem->aftermath = "\"" + target_ + "\" could not be put back";
    if (!old_.empty()) {
      problem->aftermath += "; the old file is \"" + old_ + "\"";
      old_.clear();
    }
    return false;
  }
  // The old file's second name, kept for unfinish(), goes.
  void settle() override {
    if (old_.empty()) return;
    DeleteFileA(old_.c_str());
    old_.clear();
  }
  bool abandon(Problem* problem) override {
    if (descriptor_ >= 0) _close(descriptor_);
    descriptor_ = -1;
    if (finished_ || temporary_.empty()) return true;
    std::string temporary = temporary_;
    temporary_.clear();
    if (DeleteFileA(temporary.c_str()) ||
        GetLastError() == ERROR_FILE_NOT_FOUND) {
      return true;
    }
    problem->aftermath =
        "its temporary file \"" + temporary + "\" could not be removed";
    return false;
  }

 private:
  // A second name (a hard link) for the file about to be replaced, so
  // that it can come back; a volume without links replaces it for good.
  void keep_old() {
    if (!replaces_) return;
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
      std::string name = hidden_beside(target_, attempt);
      if (CreateHardLinkA(name.c_str(), target_.c_str(), nullptr)) {
        old_ = name;
        return;
      }
      if (GetLastError() != ERROR_ALREADY_EXISTS) return;
    }
  }

 private:
  std::string temporary_;
  std::string target_;
  std::string old_;  // the replaced file's second name, while kept
  bool replaces_;
  bool finished_ = false;
};

class AppendingFile : public DescriptorFile {
 public:
  AppendingFile(int descriptor, int64_t length, std::string created)
      : DescriptorFile(descriptor),
        length_(length),
        created_(std::move(created)) {}
  ~AppendingFile() override {
    Problem ignored;
    abandon(&ignored);
  }
  Target target() const override {
    return created_.empty() ? Target::Extended : Target::Created;
  }
  bool prepare(Problem*) override { return true; }
  // Held open and locked until settle(), so that it can still be cut back.
  bool finish(Problem*) override { return true; }
  bool unfinish(Problem* problem) override { return abandon(problem); }
  void settle() override {
    if (descriptor_ < 0) return;
    _close(descriptor_);
    descriptor_ = -1;
  }
  bool abandon(Problem* problem) override {
    if (descriptor_ < 0) return true;
    bool undone = !created_.empty() || _chsize_s(descriptor_, length_) == 0;
    _close(descriptor_);  // releases the lock
    descriptor_ = -1;
    if (!created_.empty()) undone = DeleteFileA(created_.c_str()) != 0;
    if (undone) return true;
    problem->aftermath = undo_left(
        !created_.empty(), static_cast<unsigned long long>(length_));
    return false;
  }

 private:
  int64_t length_;
  std::string created_;
};

FileIdentity identity_in(const BY_HANDLE_FILE_INFORMATION& facts) {
  return FileIdentity{facts.dwVolumeSerialNumber,
                      (static_cast<uint64_t>(facts.nFileIndexHigh) << 32) |
                          facts.nFileIndexLow};
}

bool identity_of_handle(HANDLE handle, FileIdentity* identity) {
  BY_HANDLE_FILE_INFORMATION facts;
  if (GetFileType(handle) != FILE_TYPE_DISK ||
      !GetFileInformationByHandle(handle, &facts)) {
    return false;
  }
  *identity = identity_in(facts);
  return true;
}

// The identity of what `path` names, links followed; false where nothing
// on disk has that name.
bool identity_named(const std::string& path, FileIdentity* identity) {
  HANDLE handle = CreateFileA(
      path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  bool known = identity_of_handle(handle, identity);
  CloseHandle(handle);
  return known;
}

// Where `path` writes: its file, and its name in its folder (names fold
// case here).
OutputTarget target_named(const char* path) {
  OutputTarget target;
  target.has_file = identity_named(path, &target.file);
  std::string whole = path;
  size_t cut = whole.size();
  while (cut > 0 && whole[cut - 1] != '\\' && whole[cut - 1] != '/') --cut;
  std::string folder = cut == 0 ? "." : whole.substr(0, cut);
  target.has_place = identity_named(folder, &target.directory);
  for (char c : whole.substr(cut)) {
    target.name += (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
  }
  return target;
}

// The target is one of the outputs already opened: refused. Else it is
// added to them.
bool claimed(OutputGuard* guard, const OutputTarget& target) {
  if (guard == nullptr) return false;
  if (guard->taken(target)) return true;
  guard->outputs.push_back(target);
  return false;
}

// The handle's file is one of the guard's inputs, or cannot be told:
// refused. A device or a pipe has no identity and is never an input.
bool refused(HANDLE handle, OutputGuard* guard, Problem* problem) {
  if (GetFileType(handle) != FILE_TYPE_DISK) return false;
  BY_HANDLE_FILE_INFORMATION facts;
  if (!GetFileInformationByHandle(handle, &facts)) {
    problem->error = last_error_code();
    if (guard != nullptr) guard->unknown = true;
    return true;
  }
  return guard != nullptr && guard->holds(identity_in(facts));
}

// What `path` names, links followed, is an input or a file the user may
// not write (shell ">" refuses it, read-only attribute or not): refused.
bool refused_target(const char* path, OutputGuard* guard, Problem* problem) {
  HANDLE handle = CreateFileA(
      path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    DWORD why = GetLastError();
    if (why == ERROR_FILE_NOT_FOUND || why == ERROR_PATH_NOT_FOUND ||
        why == ERROR_INVALID_NAME) {
      return false;
    }
    problem->error = last_error_code();
    if (guard != nullptr) guard->unknown = true;
    return true;
  }
  bool input = refused(handle, guard, problem);
  CloseHandle(handle);
  if (input) return true;
  DWORD attributes = GetFileAttributesA(path);
  HANDLE writable =
      (attributes & FILE_ATTRIBUTE_READONLY)
          ? INVALID_HANDLE_VALUE
          : CreateFileA(path, GENERIC_WRITE,
                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                        nullptr, OPEN_EXISTING, 0, nullptr);
  if (writable != INVALID_HANDLE_VALUE) {
    CloseHandle(writable);
    return false;
  }
  problem->error = (attributes & FILE_ATTRIBUTE_READONLY) ? EACCES
                                                          : last_error_code();
  problem->what = naming("cannot write over", path);
  return true;
}

bool is_separator(char c) { return c == '\\' || c == '/'; }

// Six characters that no other run is likely to pick at the same moment.
std::string unique_suffix(unsigned attempt) {
  static const char kAlphabet[] =
      "abcdefghijklmnopqrstuvwxyz0123456789";  // names fold case here
  uint64_t mix = (GetTickCount64() * 0x9E3779B97F4A7C15u) ^
                 (uint64_t{GetCurrentProcessId()} << 20) ^ attempt;
  std::string suffix;
  for (int i = 0; i < 6; ++i, mix /= 36) suffix += kAlphabet[mix % 36];
  return suffix;
}

// ".name.XXXXXX" in the folder of `target`: a hidden name beside it.
std::string hidden_beside(const std::string& target, unsigned attempt) {
  size_t cut = target.size();
  while (cut > 0 && !is_separator(target[cut - 1])) --cut;
  std::string name = target.substr(cut);
  if (name.size() > 200) name.resize(200);
  return target.substr(0, cut) + "." + name + "." + unique_suffix(attempt);
}

int create_temporary(const std::string& target, std::string* temporary,
                     int* error) {
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    *temporary = hidden_beside(target, attempt);
    int descriptor =
        _open(temporary->c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY,
              _S_IREAD | _S_IWRITE);
    if (descriptor >= 0) return descriptor;
    if (errno != EEXIST) break;
  }
  *error = errno;
  return -1;
}

// A device (NUL, CON), a pipe or a directory: anything but a disk file.
bool names_something_else(const char* path) {
  HANDLE handle = CreateFileA(
      path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION facts;
  bool disk_file = GetFileType(handle) == FILE_TYPE_DISK &&
                   GetFileInformationByHandle(handle, &facts) &&
                   !(facts.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
  CloseHandle(handle);
  return !disk_file;
}

std::unique_ptr<OutputFile> open_replacing(const char* path,
                                           OutputGuard* guard,
                                           Problem* problem) {
  int* error = &problem->error;
  size_t length = std::strlen(path);
  if (length == 0 || is_separator(path[length - 1]) ||
      names_something_else(path)) {
    int descriptor = _open(path, _O_WRONLY | _O_BINARY);
    if (descriptor < 0) {
      *error = errno;
      return nullptr;
    }
    return std::unique_ptr<OutputFile>(new DirectFile(descriptor, true));
  }
  if (refused_target(path, guard, problem)) return nullptr;
  bool replaces = GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
  std::string temporary;
  int descriptor = create_temporary(path, &temporary, error);
  if (descriptor < 0) return nullptr;
  return std::unique_ptr<OutputFile>(
      new ReplacingFile(descriptor, temporary, path, replaces));
}

std::unique_ptr<OutputFile> open_appending(const char* path,
                                           OutputGuard* guard,
                                           Problem* problem) {
  int* error = &problem->error;
  const int flags = _O_WRONLY | _O_APPEND | _O_BINARY;
  std::string created;
  int descriptor = _open(path, flags);
  if (descriptor < 0 && errno == ENOENT) {
    descriptor = _open(path, flags | _O_CREAT | _O_EXCL, _S_IREAD | _S_IWRITE);
    if (descriptor >= 0) created = path;
  }
  if (descriptor < 0) {
    *error = errno;
    return nullptr;
  }
  if (refused(handle_of(descriptor), guard, problem)) {
    _close(descriptor);
    if (!created.empty()) DeleteFileA(created.c_str());
    return nullptr;
  }
  if (!is_regular(descriptor)) {
    return std::unique_ptr<OutputFile>(new DirectFile(descriptor, true));
  }
  OVERLAPPED whole;
  ZeroMemory(&whole, sizeof whole);
  int64_t size = -1;
  if (LockFileEx(handle_of(descriptor), LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD,
                 MAXDWORD, &whole)) {
    size = _filelengthi64(descriptor);
  }
  if (size < 0) {
    *error = EACCES;
    _close(descriptor);
    if (!created.empty()) DeleteFileA(created.c_str());
    return nullptr;
  }
  return std::unique_ptr<OutputFile>(
      new AppendingFile(descriptor, size, created));
}

}  // namespace

// Windows sends no stopping signal that a run could hold back.
void hold_stop_signals(bool) {}

std::unique_ptr<OutputFile> native_open_output(const char* path, bool append,
                                               OutputGuard* guard,
                                               Problem* problem) {
  if (std::strcmp(path, "-") == 0) {
    _setmode(1, _O_BINARY);
    OutputTarget stream;
    stream.has_file = identity_of_handle(handle_of(1), &stream.file);
    if (refused(handle_of(1), guard, problem) || claimed(guard, stream)) {
      return nullptr;
    }
    return std::unique_ptr<OutputFile>(new DirectFile(1, false));
  }
  if (claimed(guard, target_named(path))) return nullptr;
  return append ? open_appending(path, guard, problem)
                : open_replacing(path, guard, problem);
}

}  // namespace platform
