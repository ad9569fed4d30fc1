/*
 * Splits a ROM path into directory, base name and extension by scanning for the host's separators,
 * and joins the first two into the default listing path.
 */
#include "image/names.h"

#include <cstring>

#include "platform/platform.h"

namespace {

// strchr finds the string's terminator when asked for '\0', so that character is excluded by hand.
bool is_separator(char c) {
  return c != '\0' && std::strchr(platform::kPathSeparators, c) != nullptr;
}

// Where the file name of `path` begins.
const char* name_of(const char* path) {
  const char* name = path;
  for (const char* p = path; *p != '\0'; ++p) {
    if (is_separator(*p)) name = p + 1;
  }
  return name;
}

// Where the extension of `path` begins, or its end: ".rom" is a name, not
// an extension.
const char* extension_of(const char* path) {
  const char* name = name_of(path);
  const char* dot = std::strrchr(name, '.');
  return dot == nullptr || dot == name ? name + std::strlen(name) : dot;
}

}  // namespace

std::string directory_of(const char* path) {
  const char* name = name_of(path);
  if (name == path) return ".";
  // name - 1 drops the last separator: "/b.nes" gives an empty directory, and on Windows
  // "C:/roms/" gives "C:\roms".
  std::string directory(path, static_cast<size_t>(name - 1 - path));
  for (char& c : directory) {
    if (is_separator(c)) c = platform::kPathSeparator;
  }
  return directory;
}

std::string base_name_of(const char* path) {
  const char* name = name_of(path);
  return std::string(name, static_cast<size_t>(extension_of(path) - name));
}

std::string extension_of(const std::string& path) {
  // The extension is whatever follows the path once the extension is taken off.
  return path.substr(without_extension(path.c_str()).size());
}

std::string without_extension(const char* path) {
  return std::string(path, static_cast<size_t>(extension_of(path) - path));
}

std::string default_listing_path(const char* rom_path) {
  return directory_of(rom_path) + platform::kPathSeparator +
         base_name_of(rom_path) + ".s";
}
