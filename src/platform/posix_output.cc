// Outputs on POSIX: a regular file is replaced by rename(2), an appended one
// cut back with ftruncate(2), and a stopping signal undoes either.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <memory>
#include <string>

#include "platform/platform.h"

namespace platform {
namespace {

// What a stopping signal must undo: a file to remove, or a descriptor to
// cut back to a length. Set before `armed`, read only by the handler.
struct Undo {
  const char* remove_path = nullptr;
  int truncate_descriptor = -1;
  off_t length = 0;
};
Undo pending_undo;
volatile sig_atomic_t armed = 0;

const int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Async-signal-safe.
void cut_back(int descriptor, off_t length) {
  while (ftruncate(descriptor, length) != 0 && errno == EINTR) {
  }
}

// Undoes the output, then dies of the same signal.
extern "C" void on_stop(int signal_number) {
  if (armed) {
    if (pending_undo.remove_path != nullptr) {
      unlink(pending_undo.remove_path);
    } else if (pending_undo.truncate_descriptor >= 0) {
      cut_back(pending_undo.truncate_descriptor, pending_undo.length);
    }
  }
  std::signal(signal_number, SIG_DFL);
  raise(signal_number);
}

// Signals the caller chose to ignore (nohup) stay ignored. A write past
// the file size limit fails with EFBIG instead of killing the run, so the
// output can be undone and the cause named.
void catch_stop_signals() {
  static bool caught = false;
  if (caught) return;
  caught = true;
  std::signal(SIGXFSZ, SIG_IGN);
  for (int signal_number : kStopSignals) {
    struct sigaction now;
    if (sigaction(signal_number, nullptr, &now) != 0) continue;
    if (now.sa_handler == SIG_IGN) continue;
    struct sigaction stop = {};
    stop.sa_handler = on_stop;
    sigemptyset(&stop.sa_mask);
    stop.sa_flags = SA_RESETHAND | SA_NODEFER;
    sigaction(signal_number, &stop, nullptr);
  }
}

void arm(const Undo& undo) {
  catch_stop_signals();
  armed = 0;
  pending_undo = undo;
  armed = 1;
}

void disarm() { armed = 0; }

// Writes everything: a short write is continued, EINTR retried.
bool write_all(int descriptor, const char* bytes, size_t length, int* error) {
  while (length > 0) {
    ssize_t written = ::write(descriptor, bytes, length);
    if (written < 0) {
      if (errno == EINTR) continue;
      *error = errno;
      return false;
    }
    bytes += written;
    length -= static_cast<size_t>(written);
  }
  return true;
}

bool close_checked(int descriptor, int* error) {
  if (close(descriptor) == 0 || errno == EINTR) return true;
  *error = errno;
  return false;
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

// A FIFO, a terminal, a device or standard output: written as it comes.
class DirectFile : public DescriptorFile {
 public:
  DirectFile(int descriptor, bool owned)
      : DescriptorFile(descriptor), owned_(owned) {}
  ~DirectFile() override {
    if (owned_ && descriptor_ >= 0) close(descriptor_);
  }
  bool finish(Problem* problem) override {
    if (!owned_) return true;
    return close_once(problem);
  }

 private:
  bool owned_;
};

// A new file beside the target that takes its place when finished.
class ReplacingFile : public DescriptorFile {
 public:
  ReplacingFile(int descriptor, std::string temporary, std::string target)
      : DescriptorFile(descriptor),
        temporary_(std::move(temporary)),
        target_(std::move(target)) {
    Undo undo;
    undo.remove_path = temporary_.c_str();
    arm(undo);
  }
  ~ReplacingFile() override {
    if (descriptor_ >= 0) close(descriptor_);
    if (!finished_) unlink(temporary_.c_str());
    disarm();
  }
  bool finish(Problem* problem) override {
    int* error = &problem->error;
    if (!close_once(problem)) return false;
    if (rename(temporary_.c_str(), target_.c_str()) != 0) {
      *error = errno;
      return false;
    }
    finished_ = true;
    disarm();
    return true;
  }

 private:
  std::string temporary_;
  std::string target_;
  bool finished_ = false;
};

// The end of an existing file, locked, cut back unless finished; a file
// this run created is removed instead.
class AppendingFile : public DescriptorFile {
 public:
  AppendingFile(int descriptor, off_t length, std::string created)
      : DescriptorFile(descriptor),
        length_(length),
        created_(std::move(created)) {
    Undo undo;
    if (created_.empty()) {
      undo.truncate_descriptor = descriptor_;
      undo.length = length_;
    } else {
      undo.remove_path = created_.c_str();
    }
    arm(undo);
  }
  ~AppendingFile() override {
    if (descriptor_ < 0) return;
    if (created_.empty()) {
      cut_back(descriptor_, length_);
    } else {
      unlink(created_.c_str());
    }
    disarm();
    close(descriptor_);  // releases the lock
  }
  bool finish(Problem* problem) override {
    disarm();
    return close_once(problem);
  }

 private:
  off_t length_;
  std::string created_;
};

bool is_regular(int descriptor) {
  struct stat facts;
  return fstat(descriptor, &facts) == 0 && S_ISREG(facts.st_mode);
}

std::string directory_part(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a chain of symbolic links ends at (the path itself when it is
// no link), so that the link stays a link when its file is replaced.
std::string followed(const std::string& path) {
  std::string current = path;
  for (int hop = 0; hop < 40; ++hop) {
    struct stat facts;
    if (lstat(current.c_str(), &facts) != 0 || !S_ISLNK(facts.st_mode)) break;
    std::string target(static_cast<size_t>(facts.st_size) + 256, '\0');
    ssize_t length = readlink(current.c_str(), &target[0], target.size());
    if (length <= 0 || static_cast<size_t>(length) >= target.size()) break;
    target.resize(static_cast<size_t>(length));
    current = target[0] == '/' ? target
                               : directory_part(current) + "/" + target;
  }
  return current;
}

// Six characters that no other run is likely to pick at the same moment.
std::string unique_suffix(unsigned attempt) {
  static const char kAlphabet[] =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  struct timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  uint64_t mix = static_cast<uint64_t>(now.tv_nsec) * 0x9E3779B97F4A7C15u ^
                 static_cast<uint64_t>(getpid()) << 20 ^ attempt;
  std::string suffix;
  for (int i = 0; i < 6; ++i, mix /= 62) suffix += kAlphabet[mix % 62];
  return suffix;
}

// ".name.XXXXXX" beside `target`, created exclusively; its mode is that of
// the file it replaces, or 0666 less the umask for a new one.
int create_temporary(const std::string& target, const struct stat* replaced,
                     std::string* temporary, int* error) {
  std::string directory = directory_part(target);
  size_t slash = target.rfind('/');
  std::string name = target.substr(slash == std::string::npos ? 0 : slash + 1);
  if (name.size() > 200) name.resize(200);
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    *temporary = directory + "/." + name + "." + unique_suffix(attempt);
    int descriptor = open(temporary->c_str(),
                          O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor >= 0) {
      if (replaced != nullptr) fchmod(descriptor, replaced->st_mode & 0777);
      return descriptor;
    }
    if (errno != EEXIST) break;
  }
  *error = errno;
  return -1;
}

std::unique_ptr<OutputFile> open_replacing(const char* path, int* error) {
  // No file name to replace: the open itself says why.
  size_t length = std::strlen(path);
  if (length == 0 || path[length - 1] == '/') {
    int descriptor = open(path, O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    *error = descriptor < 0 ? errno : EISDIR;
    if (descriptor >= 0) close(descriptor);
    return nullptr;
  }
  std::string target = followed(path);
  struct stat facts;
  bool exists = stat(target.c_str(), &facts) == 0;
  if (exists && !S_ISREG(facts.st_mode)) {
    // Not a file that can be replaced: written as it is, as before.
    int descriptor = open(target.c_str(), O_WRONLY | O_CLOEXEC);
    if (descriptor < 0) {
      *error = errno;
      return nullptr;
    }
    return std::unique_ptr<OutputFile>(new DirectFile(descriptor, true));
  }
  std::string temporary;
  int descriptor =
      create_temporary(target, exists ? &facts : nullptr, &temporary, error);
  if (descriptor < 0) return nullptr;
  return std::unique_ptr<OutputFile>(
      new ReplacingFile(descriptor, temporary, target));
}

// Waits for an exclusive lock on a regular file; a file system without
// locks still takes the listing.
bool lock(int descriptor, int* error) {
  while (flock(descriptor, LOCK_EX) != 0) {
    if (errno == EINTR) continue;
    if (errno == ENOLCK || errno == EOPNOTSUPP) return true;
    *error = errno;
    return false;
  }
  return true;
}

std::unique_ptr<OutputFile> open_appending(const char* path, int* error) {
  const int flags = O_WRONLY | O_APPEND | O_CLOEXEC;
  std::string created;
  int descriptor = open(path, flags);
  if (descriptor < 0 && errno == ENOENT) {
    descriptor = open(path, flags | O_CREAT | O_EXCL, 0666);
    if (descriptor >= 0) created = path;
  }
  if (descriptor < 0) {
    *error = errno;
    return nullptr;
  }
  if (!is_regular(descriptor)) {
    return std::unique_ptr<OutputFile>(new DirectFile(descriptor, true));
  }
  struct stat facts;
  if (!lock(descriptor, error) || fstat(descriptor, &facts) != 0) {
    if (*error == 0) *error = errno;
    if (!created.empty()) unlink(created.c_str());
    close(descriptor);
    return nullptr;
  }
  return std::unique_ptr<OutputFile>(
      new AppendingFile(descriptor, facts.st_size, created));
}

}  // namespace

bool native_identify(const char* path, bool* exists, FileIdentity* identity,
                     Problem* problem) {
  int* error = &problem->error;
  struct stat facts;
  int result = std::strcmp(path, "-") == 0 ? fstat(STDOUT_FILENO, &facts)
                                           : stat(path, &facts);
  if (result != 0) {
    *exists = false;
    if (errno == ENOENT || errno == ENOTDIR) return true;
    *error = errno;
    return false;
  }
  *exists = true;
  *identity = FileIdentity{static_cast<uint64_t>(facts.st_dev),
                           static_cast<uint64_t>(facts.st_ino)};
  return true;
}

std::unique_ptr<OutputFile> native_open_output(const char* path, bool append,
                                               Problem* problem) {
  int* error = &problem->error;
  if (std::strcmp(path, "-") == 0) {
    return std::unique_ptr<OutputFile>(new DirectFile(STDOUT_FILENO, false));
  }
  return append ? open_appending(path, error) : open_replacing(path, error);
}

}  // namespace platform
