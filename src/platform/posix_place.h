// Files by name on POSIX: the one place a listing replaces, found once
// by following links; what of a replaced file the new one keeps; standard
// streams named as files.
#ifndef QUARNEL_PLATFORM_POSIX_PLACE_H_
#define QUARNEL_PLATFORM_POSIX_PLACE_H_

#include <sys/stat.h>

#include <string>

#include "platform/problem.h"

namespace platform {

// A name in a directory held open: the file a listing replaces, found
// once, so that a link swapped later cannot redirect the rename.
struct Place {
  int directory = -1;  // owned by whoever holds the Place
  std::string name;
  std::string path;  // as the user named it, for messages
};

std::string directory_part(const std::string& path);

// Follows `path`'s symbolic links to the name that is none, with its
// facts; `*exists` false when nothing has that name. False, with `error`,
// when a directory on the way cannot be opened or the links do not end;
// `place->directory` may then be open.
bool resolve(const std::string& path, Place* place, struct stat* facts,
             bool* exists, int* error);

// Owner, group, mode and extended attributes (ACLs among them) of the
// file `from` (with `facts`), given to `to` before it takes its place. A
// mode or attribute that cannot be kept fails, with `problem`; an owner
// that cannot be kept is said in `notice`.
bool keep_attributes(int from, const struct stat& facts, int to,
                     const std::string& path, std::string* notice,
                     Problem* problem);

// A standard stream named as a file (/dev/stdout, /dev/fd/N,
// /proc/self/fd/N): the descriptor it names, or -1.
int descriptor_named(const char* path);

}  // namespace platform

#endif  // QUARNEL_PLATFORM_POSIX_PLACE_H_
