// Where a listing goes when no OUT or APPEND names it: beside the ROM.
#ifndef QUARNEL_IMAGE_NAMES_H_
#define QUARNEL_IMAGE_NAMES_H_

#include <string>

// The directory part of `path`, separators written the host's way; "." for
// a bare file name.
std::string directory_of(const char* path);

// The file name of `path` without directory and extension (the part from
// its last dot, unless the name begins there); may be empty.
std::string base_name_of(const char* path);

// The file name's extension, from its last dot (".nes"); empty for none.
std::string extension_of(const std::string& path);

// `path` without its file name's extension, the rest as it stands
// ("roms/game.s" gives "roms/game").
std::string without_extension(const char* path);

// "<directory>/<base name>.s", joined with the host's separator.
std::string default_listing_path(const char* rom_path);

#endif  // QUARNEL_IMAGE_NAMES_H_
