/*
 * Finds the directory and final name that a path really denotes by following symbolic links one
 * hop at a time, and holds that directory open so later steps act on it. It also copies owner,
 * group, mode and extended attributes from one open file to another, and maps paths such as
 * /dev/stdout or /proc/self/fd/N to descriptor numbers. resolve splits each hop with
 * directory_part and name_part. keep_attributes reports a lost owner in `notice` and any other
 * failure in `problem`.
 */
#include "platform/posix_place.h"

#include <fcntl.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace platform {
namespace {

// Text after the last slash: "a/b" gives "b", "b" stays "b", and "a/" gives "".
std::string name_part(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// "a/b/c" gives "a/b", "/x" gives "/", and a name with no slash gives ".".
std::string directory_part(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool resolve(const std::string& path, Place* place, struct stat* facts,
             bool* exists, int* error) {
  std::string current = path;
  // After 40 links with no end, the loop falls through to ELOOP.
  for (int hop = 0; hop < 40; ++hop) {
    std::string directory = directory_part(current);
    // O_PATH gives a handle used only as the base of the *at calls, so the directory need not be
    // readable.
    int descriptor =
        open(directory.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
      *error = errno;
      return false;
    }
    // Stored before the stat, so on every return the caller holds this descriptor.
    place->directory = descriptor;
    place->name = name_part(current);
    // AT_SYMLINK_NOFOLLOW makes the stat describe a link itself, so the link can be seen and
    // followed below.
    if (fstatat(descriptor, place->name.c_str(), facts,
                AT_SYMLINK_NOFOLLOW) != 0) {
      *exists = false;
      // A missing final name is not a failure: the directory stays open so the name can be created
      // in it.
      if (errno == ENOENT) return true;
      *error = errno;
      return false;
    }
    *exists = true;
    if (!S_ISLNK(facts->st_mode)) return true;
    // The buffer is the link's stated size plus 256 spare bytes, so a result that fills it is
    // taken as too long.
    std::string target(static_cast<size_t>(facts->st_size) + 256, '\0');
    ssize_t length = readlinkat(descriptor, place->name.c_str(), &target[0],
                                target.size());
    // Each link's directory is closed before the next hop, so only the final directory stays open.
    close(descriptor);
    place->directory = -1;
    if (length <= 0 || static_cast<size_t>(length) >= target.size()) {
      *error = length < 0 ? errno : ENAMETOOLONG;
      return false;
    }
    target.resize(static_cast<size_t>(length));
    // A relative target is read against the link's own directory: link "out/a" pointing to "b"
    // gives "out/b".
    current = target[0] == '/' ? target : directory + "/" + target;
  }
  *error = ELOOP;
  return false;
}

bool keep_attributes(int from, const struct stat& facts, int to,
                     const std::string& path, std::string* notice,
                     Problem* problem) {
  struct stat made;
  // Owner and group are changed only when they differ. A failure here does not stop the copy; it
  // only writes a notice.
  if (fstat(to, &made) == 0 &&
      (made.st_uid != facts.st_uid || made.st_gid != facts.st_gid) &&
      fchown(to, facts.st_uid, facts.st_gid) != 0) {
    int why = errno;
    // Passing -1 leaves the owner as it is and tries to set the group alone.
    bool group_kept = fchown(to, static_cast<uid_t>(-1), facts.st_gid) == 0;
    // If the group was set, only the owner was lost. Otherwise the text depends on whether the
    // owner already matched.
    const char* lost = group_kept                     ? "the owner of"
                       : made.st_uid == facts.st_uid ? "the group of"
                                                     : "the owner and group of";
    *notice = naming(lost, path) + " could not be kept (" + error_text(why) +
              "); the new listing is yours";
  }
  // 07777 keeps the permission bits plus setuid, setgid and sticky, and drops the file type. A
  // failure here stops the copy.
  if (fchmod(to, facts.st_mode & 07777) != 0) {
    problem->error = errno;
    problem->what = naming("cannot keep the mode of", path);
    return false;
  }
  // A null buffer asks only for the byte size of the NUL-separated name list.
  ssize_t size = flistxattr(from, nullptr, 0);
  if (size <= 0) return true;  // none, or none the file system keeps
  std::string names(static_cast<size_t>(size), '\0');
  size = flistxattr(from, &names[0], names.size());
  // Each step moves past one name and its terminating NUL, and runs only while the second call
  // returned a positive size.
  for (size_t at = 0; size > 0 && at < static_cast<size_t>(size);
       at += std::strlen(&names[at]) + 1) {
    const char* name = &names[at];
    // Each value is read with the same two calls: size first, then bytes. An empty value is set
    // with length 0.
    ssize_t length = fgetxattr(from, name, nullptr, 0);
    std::string value(length > 0 ? static_cast<size_t>(length) : 0, '\0');
    if (length >= 0) length = fgetxattr(from, name, &value[0], value.size());
    if (length < 0 || fsetxattr(to, name, value.data(),
                                static_cast<size_t>(length), 0) != 0) {
      problem->error = errno;
      // Names beginning "system.posix_acl" are reported as the file's ACL.
      problem->what =
          std::strncmp(name, "system.posix_acl", 16) == 0
              ? naming("cannot keep the ACL of", path)
              : naming(("cannot keep the attribute " + std::string(name) +
                        " of").c_str(),
                       path);
      return false;
    }
  }
  return true;
}

int descriptor_named(const char* path) {
  static const char* const kStreams[] = {"/dev/stdin", "/dev/stdout",
                                         "/dev/stderr"};
  // The exact names /dev/stdin, /dev/stdout and /dev/stderr map to descriptors 0, 1 and 2.
  for (int i = 0; i < 3; ++i) {
    if (std::strcmp(path, kStreams[i]) == 0) return i;
  }
  // This process's own /proc/<pid>/fd/ is matched as well as the self links.
  const std::string own = "/proc/" + std::to_string(getpid()) + "/fd/";
  const std::string prefixes[] = {"/dev/fd/", "/proc/self/fd/",
                                  "/proc/thread-self/fd/", own};
  for (const std::string& prefix : prefixes) {
    if (std::strncmp(path, prefix.c_str(), prefix.size()) != 0) continue;
    const char* digits = path + prefix.size();
    size_t count = std::strspn(digits, "0123456789");
    // One to nine digits and nothing after them: "/dev/fd/12" gives 12, "/dev/fd/1x" gives -1.
    // Nine digits keep atoi within int range.
    if (count == 0 || count > 9 || digits[count] != '\0') return -1;
    return std::atoi(digits);
  }
  return -1;
}

}  // namespace platform
