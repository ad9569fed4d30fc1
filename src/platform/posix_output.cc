// Outputs on POSIX: a regular file is replaced by a new file made in its
// directory, the two trading names (renameat2(2)) so that the old one can
// come back; an appended one is cut back with ftruncate(2); a stopping
// signal undoes either.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <memory>
#include <string>

#include "platform/platform.h"
#include "platform/posix_place.h"

namespace platform {
namespace {

// What a stopping signal must undo for one output: a name to remove, or a
// descriptor to cut back to a length. Owned by its output, filled in
// before it is armed.
struct Undo {
  int directory = AT_FDCWD;
  const char* remove_name = nullptr;
  int truncate_descriptor = -1;
  off_t length = 0;
  std::atomic<Undo*> next{nullptr};
};
// Every armed output's undo, newest first. Changed only by single stores
// of lock-free atomics, so the handler always walks a whole list.
std::atomic<Undo*> armed_undos{nullptr};

const int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Async-signal-safe.
bool cut_back(int descriptor, off_t length) {
  while (ftruncate(descriptor, length) != 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

// Undoes every output, then dies of the same signal.
extern "C" void on_stop(int signal_number) {
  for (Undo* undo = armed_undos.load(); undo != nullptr;
       undo = undo->next.load()) {
    if (undo->remove_name != nullptr) {
      unlinkat(undo->directory, undo->remove_name, 0);
    } else if (undo->truncate_descriptor >= 0) {
      cut_back(undo->truncate_descriptor, undo->length);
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

void disarm(Undo* undo) {
  std::atomic<Undo*>* link = &armed_undos;
  for (Undo* at = link->load(); at != nullptr; at = link->load()) {
    if (at == undo) {
      link->store(at->next.load());
      return;
    }
    link = &at->next;
  }
}

// REQUIRES: `undo` lives until it is disarmed.
void arm(Undo* undo) {
  catch_stop_signals();
  disarm(undo);
  undo->next.store(armed_undos.load());
  armed_undos.store(undo);
}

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

FileIdentity identity_in(const struct stat& facts) {
  return FileIdentity{static_cast<uint64_t>(facts.st_dev),
                      static_cast<uint64_t>(facts.st_ino)};
}

// The descriptor's file (its facts in `facts`) is an input, or cannot be
// told: refused.
bool refused(int descriptor, OutputGuard* guard, Problem* problem,
             struct stat* facts) {
  if (fstat(descriptor, facts) != 0) {
    problem->error = errno;
    if (guard != nullptr) guard->unknown = true;
    return true;
  }
  return guard != nullptr && guard->holds(identity_in(*facts));
}

// The target is one of the outputs already opened: refused. Else it is
// added to them.
bool claimed(OutputGuard* guard, const OutputTarget& target) {
  if (guard == nullptr) return false;
  if (guard->taken(target)) return true;
  guard->outputs.push_back(target);
  return false;
}

OutputTarget file_target(const struct stat& facts) {
  OutputTarget target;
  target.has_file = true;
  target.file = identity_in(facts);
  return target;
}

// The name in its directory, and its file where one exists.
OutputTarget place_target(const Place& place, const struct stat& facts,
                          bool exists) {
  OutputTarget target = exists ? file_target(facts) : OutputTarget();
  struct stat directory;
  if (fstat(place.directory, &directory) == 0) {
    target.has_place = true;
    target.directory = identity_in(directory);
    target.name = place.name;
  }
  return target;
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

// A FIFO, a terminal, a device or a standard stream: written as it comes;
// what was written cannot be taken back.
class DirectFile : public DescriptorFile {
 public:
  DirectFile(int descriptor, bool owned)
      : DescriptorFile(descriptor), owned_(owned) {}
  ~DirectFile() override {
    if (owned_ && descriptor_ >= 0) close(descriptor_);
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

// ".name.XXXXXX": the hidden name a new file has before the rename.
std::string hidden_name(const std::string& name, unsigned attempt) {
  return "." + name.substr(0, 200) + "." + unique_suffix(attempt);
}

// The listing's new file in the place's directory: unnamed (O_TMPFILE),
// so that nothing is left however the run ends, until it is linked under
// a hidden name just before the rename; or, where the file system or a
// missing /proc refuses that, hidden from the start.
class ReplacingFile : public DescriptorFile {
 public:
  // Takes over the place's directory descriptor. `replaces`: a file of
  // that name exists.
  ReplacingFile(Place place, bool replaces)
      : DescriptorFile(-1), place_(std::move(place)), replaces_(replaces) {}
  ~ReplacingFile() override {
    if (!finished_) abandon(&ignored_);
    settle();
    if (descriptor_ >= 0) close(descriptor_);
    close(place_.directory);
  }

  // Makes the new file, with `mode` (less the umask).
  bool create(mode_t mode, int* error) {
    descriptor_ = openat(place_.directory, ".",
                         O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    if (descriptor_ >= 0 && access(proc_link().c_str(), F_OK) == 0) {
      return true;
    }
    if (descriptor_ >= 0) close(descriptor_);
    descriptor_ = -1;
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
      hidden_ = hidden_name(place_.name, attempt);
      descriptor_ = openat(place_.directory, hidden_.c_str(),
                           O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
      if (descriptor_ >= 0) {
        arm_removal();
        return true;
      }
      if (errno != EEXIST) break;
    }
    hidden_.clear();
    *error = errno;
    return false;
  }
  int descriptor() const { return descriptor_; }
  Target target() const override {
    return replaces_ ? Target::Replaced : Target::Created;
  }

  // Named and closed: only the rename is left.
  bool prepare(Problem* problem) override {
    if (prepared_) return true;
    struct stat made;
    if (fstat(descriptor_, &made) == 0) made_ = identity_in(made);
    if ((hidden_.empty() && !link_hidden(&problem->error)) ||
        !close_once(problem)) {
      abandon(problem);
      return false;
    }
    prepared_ = true;
    return true;
  }

  bool finish(Problem* problem) override {
    if (!prepare(problem)) return false;
    if (!take_place(&problem->error)) {
      abandon(problem);
      return false;
    }
    finished_ = true;
    disarm(&undo_);
    return true;
  }

  // The old file back in its place, the new one gone; or, for a name that
  // was free, the new file removed, where it is still the one named.
  bool unfinish(Problem* problem) override {
    if (!finished_) return true;
    finished_ = false;
    if (exchanged_) {
      exchanged_ = false;
      if (renameat2(place_.directory, hidden_.c_str(), place_.directory,
                    place_.name.c_str(), RENAME_EXCHANGE) != 0) {
        problem->aftermath = "\"" + place_.path +
                             "\" could not be put back; the old file is \"" +
                             hidden_path() + "\"";
        hidden_.clear();
        return false;
      }
      return abandon(problem);
    }
    struct stat named;
    if (!replaces_ && fstatat(place_.directory, place_.name.c_str(), &named,
                              AT_SYMLINK_NOFOLLOW) == 0 &&
        identity_in(named) == made_ &&
        unlinkat(place_.directory, place_.name.c_str(), 0) == 0) {
      return true;
    }
    problem->aftermath = "\"" + place_.path + "\" could not be put back";
    return false;
  }

  // The old file, kept for unfinish(), goes.
  void settle() override {
    if (!exchanged_) return;
    exchanged_ = false;
    unlinkat(place_.directory, hidden_.c_str(), 0);
    hidden_.clear();
  }

  bool abandon(Problem* problem) override {
    disarm(&undo_);
    if (finished_ || hidden_.empty()) return true;
    std::string hidden = hidden_;
    hidden_.clear();
    if (unlinkat(place_.directory, hidden.c_str(), 0) == 0 ||
        errno == ENOENT) {
      return true;
    }
    problem->aftermath =
        "its temporary file \"" + hidden_path(hidden) + "\" could not be removed";
    return false;
  }

 private:
  std::string hidden_path(const std::string& hidden) const {
    return directory_part(place_.path) + "/" + hidden;
  }
  std::string hidden_path() const { return hidden_path(hidden_); }
  // Puts the new file in its place. Where a file is replaced, the two
  // trade names, so that the old one can come back until settle(); a file
  // system that cannot trade names replaces it for good.
  bool take_place(int* error) {
    if (replaces_ &&
        renameat2(place_.directory, hidden_.c_str(), place_.directory,
                  place_.name.c_str(), RENAME_EXCHANGE) == 0) {
      exchanged_ = true;
      return true;
    }
    if (replaces_ && errno != EINVAL && errno != ENOSYS && errno != ENOENT &&
        errno != EOPNOTSUPP) {
      *error = errno;
      return false;
    }
    if (renameat(place_.directory, hidden_.c_str(), place_.directory,
                 place_.name.c_str()) != 0) {
      *error = errno;
      return false;
    }
    hidden_.clear();
    return true;
  }
  std::string proc_link() const {
    return "/proc/self/fd/" + std::to_string(descriptor_);
  }
  void arm_removal() {
    undo_.directory = place_.directory;
    undo_.remove_name = hidden_.c_str();
    arm(&undo_);
  }
  // Gives the unnamed file its hidden name.
  bool link_hidden(int* error) {
    std::string link = proc_link();
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
      hidden_ = hidden_name(place_.name, attempt);
      if (linkat(AT_FDCWD, link.c_str(), place_.directory, hidden_.c_str(),
                 AT_SYMLINK_FOLLOW) == 0) {
        arm_removal();
        return true;
      }
      if (errno != EEXIST) break;
    }
    *error = errno;
    hidden_.clear();
    return false;
  }

  Place place_;
  bool replaces_;
  std::string hidden_;  // the new file's name, once it has one
  Undo undo_;           // armed while `hidden_` names a file
  FileIdentity made_{0, 0};  // the new file
  bool prepared_ = false;
  bool finished_ = false;
  bool exchanged_ = false;  // `hidden_` names the old file
  Problem ignored_;
};

// The end of an existing file, locked, cut back unless finished; a file
// this run created is removed instead.
class AppendingFile : public DescriptorFile {
 public:
  AppendingFile(int descriptor, off_t length, std::string created)
      : DescriptorFile(descriptor),
        length_(length),
        created_(std::move(created)) {
    if (created_.empty()) {
      undo_.truncate_descriptor = descriptor_;
      undo_.length = length_;
    } else {
      undo_.remove_name = created_.c_str();
    }
    arm(&undo_);
  }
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
  // A regular file's close after its writes went through has nothing left
  // to report.
  void settle() override {
    if (descriptor_ < 0) return;
    disarm(&undo_);
    close(descriptor_);
    descriptor_ = -1;
  }
  // Removes the name before the lock goes, so that a run waiting on the
  // lock sees the file gone and opens afresh.
  bool abandon(Problem* problem) override {
    if (descriptor_ < 0) return true;
    bool undone = created_.empty() ? cut_back(descriptor_, length_)
                                   : unlink(created_.c_str()) == 0;
    disarm(&undo_);
    close(descriptor_);  // releases the lock
    descriptor_ = -1;
    if (undone) return true;
    problem->aftermath = undo_left(
        !created_.empty(), static_cast<unsigned long long>(length_));
    return false;
  }

 private:
  off_t length_;
  std::string created_;
  Undo undo_;
};

// Written through the caller's own descriptor, as "-" is: the shell's
// redirection (its offset, its O_APPEND) holds.
std::unique_ptr<OutputFile> open_stream(int descriptor, OutputGuard* guard,
                                        Problem* problem) {
  if (fcntl(descriptor, F_GETFD) < 0) {
    problem->error = errno;
    return nullptr;
  }
  struct stat facts;
  if (refused(descriptor, guard, problem, &facts) ||
      claimed(guard, file_target(facts))) {
    return nullptr;
  }
  return std::unique_ptr<OutputFile>(new DirectFile(descriptor, false));
}

// An existing regular file, as shell ">" would open it: one the user may
// not write is refused.
int open_to_replace(const Place& place, Problem* problem) {
  int descriptor = openat(place.directory, place.name.c_str(),
                          O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) {
    problem->error = errno;
    if (errno == EACCES || errno == EPERM || errno == EROFS ||
        errno == ETXTBSY) {
      problem->what = naming("cannot write over", place.path);
    }
  }
  return descriptor;
}

std::unique_ptr<OutputFile> open_replacing(const char* path,
                                           OutputGuard* guard,
                                           Problem* problem) {
  int* error = &problem->error;
  // No file name to replace: the open itself says why.
  size_t length = std::strlen(path);
  if (length == 0 || path[length - 1] == '/') {
    int descriptor = open(path, O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    *error = descriptor < 0 ? errno : EISDIR;
    if (descriptor >= 0) close(descriptor);
    return nullptr;
  }
  Place place;
  place.path = path;
  struct stat facts;
  bool exists = false;
  if (!resolve(path, &place, &facts, &exists, error)) {
    // The directory opened but the name could not be read: whether it is
    // an input cannot be told. A name too long names no file at all.
    if (place.directory >= 0 && guard != nullptr && *error != ENAMETOOLONG) {
      guard->unknown = true;
    }
    if (place.directory >= 0) close(place.directory);
    return nullptr;
  }
  struct Closer {
    int descriptor;
    ~Closer() {
      if (descriptor >= 0) close(descriptor);
    }
  } directory{place.directory}, old{-1};
  if (exists && !S_ISREG(facts.st_mode)) {
    // Not a file that can be replaced: written as it is, as before.
    int descriptor =
        openat(place.directory, place.name.c_str(), O_WRONLY | O_CLOEXEC);
    if (descriptor < 0) {
      *error = errno;
      return nullptr;
    }
    if (refused(descriptor, guard, problem, &facts) ||
        claimed(guard, file_target(facts))) {
      close(descriptor);
      return nullptr;
    }
    return std::unique_ptr<OutputFile>(new DirectFile(descriptor, true));
  }
  // An input or an earlier output is named as such even where it could
  // not be written.
  if (exists && guard != nullptr && guard->holds(identity_in(facts))) {
    return nullptr;
  }
  if (claimed(guard, place_target(place, facts, exists))) return nullptr;
  if (exists) {
    old.descriptor = open_to_replace(place, problem);
    if (old.descriptor < 0 ||
        refused(old.descriptor, guard, problem, &facts)) {
      return nullptr;
    }
  }
  directory.descriptor = -1;  // the file takes it over
  std::unique_ptr<ReplacingFile> file(new ReplacingFile(place, exists));
  if (!file->create(exists ? 0600 : 0666, error)) return nullptr;
  std::string ignored;
  if (exists && !keep_attributes(old.descriptor, facts, file->descriptor(),
                                 path, guard ? &guard->notice : &ignored,
                                 problem)) {
    return nullptr;
  }
  return std::unique_ptr<OutputFile>(file.release());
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

// Whether `path` still names the locked file: a run that created it and
// failed removes it before it lets the lock go.
bool still_named(int descriptor, const char* path, struct stat* facts) {
  struct stat named;
  return fstat(descriptor, facts) == 0 && facts->st_nlink > 0 &&
         stat(path, &named) == 0 && identity_in(named) == identity_in(*facts);
}

std::unique_ptr<OutputFile> open_appending(const char* path,
                                           OutputGuard* guard,
                                           Problem* problem) {
  int* error = &problem->error;
  const int flags = O_WRONLY | O_APPEND | O_CLOEXEC;
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string created;
    int descriptor = open(path, flags);
    if (descriptor < 0 && errno == ENOENT) {
      descriptor = open(path, flags | O_CREAT | O_EXCL, 0666);
      if (descriptor < 0 && errno == EEXIST) continue;
      if (descriptor >= 0) created = path;
    }
    if (descriptor < 0) {
      *error = errno;
      return nullptr;
    }
    struct stat facts;
    if (refused(descriptor, guard, problem, &facts)) {
      if (!created.empty()) unlink(path);
      close(descriptor);
      return nullptr;
    }
    if (!S_ISREG(facts.st_mode)) {
      if (claimed(guard, file_target(facts))) {
        close(descriptor);
        return nullptr;
      }
      return std::unique_ptr<OutputFile>(new DirectFile(descriptor, true));
    }
    if (!lock(descriptor, error)) {
      if (!created.empty()) unlink(path);
      close(descriptor);
      return nullptr;
    }
    if (!still_named(descriptor, path, &facts)) {
      close(descriptor);
      continue;
    }
    // Another run appended first: its listing is kept whatever happens.
    if (facts.st_size > 0) created.clear();
    if (claimed(guard, file_target(facts))) {
      if (!created.empty()) unlink(path);
      close(descriptor);
      return nullptr;
    }
    return std::unique_ptr<OutputFile>(
        new AppendingFile(descriptor, facts.st_size, created));
  }
  *error = EAGAIN;
  return nullptr;
}

}  // namespace

void hold_stop_signals(bool hold) {
  static sigset_t before;
  if (hold) {
    sigset_t stops;
    sigemptyset(&stops);
    for (int signal_number : kStopSignals) sigaddset(&stops, signal_number);
    sigprocmask(SIG_BLOCK, &stops, &before);
  } else {
    sigprocmask(SIG_SETMASK, &before, nullptr);
  }
}

std::unique_ptr<OutputFile> native_open_output(const char* path, bool append,
                                               OutputGuard* guard,
                                               Problem* problem) {
  int stream = std::strcmp(path, "-") == 0 ? STDOUT_FILENO
                                           : descriptor_named(path);
  if (stream >= 0) return open_stream(stream, guard, problem);
  return append ? open_appending(path, guard, problem)
                : open_replacing(path, guard, problem);
}

}  // namespace platform
