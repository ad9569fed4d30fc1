/*
 * Checks two things against the host: how default output names come from a ROM's path under the
 * host's separator rules, and how load_image reads a file whole or says why it cannot. Each name
 * case holds a path with its expected directory and base name, and only the table for the host's
 * separator runs. Load cases write files into a TempDir and read them through a RecordingHost,
 * with a fresh Image and Problem for each attempt.
 */
#include "image/image.h"
#include "image/names.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "testing/recording_host.h"
#include "testing/temp_dir.h"

struct NameCase {
  const char* path;
  const char* directory;
  const char* base;
};

// Windows: "\" and "/" both separate names, and "\" joins them.
const NameCase kWindowsNames[] = {
    {"C:\\roms\\game.nes", "C:\\roms", "game"},
    {"roms/game.nes", "roms", "game"},
    {"dir/x.y.z", "dir", "x.y"},
    {"C:\\x.y\\b.nes", "C:\\x.y", "b"},
    {"C:\\a\\b.", "C:\\a", "b"},
    {"C:\\a\\.nes", "C:\\a", ".nes"},
    {"\\b.nes", "", "b"},
    {"a\\b", "a", "b"},
    {"C:\\x.y\\bin", "C:\\x.y", "bin"},
    {"C:/roms/", "C:\\roms", ""},
    {"game.nes", ".", "game"},
    {"100%\\a%s.nes", "100%", "a%s"},
};

// POSIX: only "/" separates; "\" is part of a name, so the listing of
// "sub\game.nes" lies beside it, never in another directory.
const NameCase kPosixNames[] = {
    {"roms/game.nes", "roms", "game"},
    {"dir/x.y.z", "dir", "x.y"},
    {"/b.nes", "", "b"},
    {"a/b", "a", "b"},
    {"x.y/bin", "x.y", "bin"},
    {"roms/.rom", "roms", ".rom"},
    {"roms/game", "roms", "game"},
    {"game.nes", ".", "game"},
    {"sub\\game.nes", ".", "sub\\game"},
    {"..\\x.nes", ".", "..\\x"},
    {"d/..\\x.nes", "d", "..\\x"},
    {"100%/a%s.nes", "100%", "a%s"},
};

TEST(DefaultOutputNames, FollowTheHostsPathRules) {
  // A host whose separator is a backslash follows the Windows table; any other host follows the
  // POSIX one.
  bool windows = platform::kPathSeparator == '\\';
  const std::vector<NameCase> cases =
      windows ? std::vector<NameCase>(std::begin(kWindowsNames),
                                      std::end(kWindowsNames))
              : std::vector<NameCase>(std::begin(kPosixNames),
                                      std::end(kPosixNames));
  for (const NameCase& c : cases) {
    EXPECT_EQ(directory_of(c.path), c.directory) << c.path;
    EXPECT_EQ(base_name_of(c.path), c.base) << c.path;
    // The path as given up to where the base name ends.
    std::string stem = without_extension(c.path);
    // The stem must be a prefix of the path and end with the base name: "dir/x.y.z" gives the stem
    // "dir/x.y", whose last three characters are "x.y"; for "C:/roms/" the base is empty and the
    // check compares two empty strings.
    EXPECT_EQ(std::string(c.path).compare(0, stem.size(), stem), 0) << c.path;
    EXPECT_EQ(stem.substr(stem.size() - std::string(c.base).size()), c.base)
        << c.path;
  }
}

// The image is exactly what the file delivers, whatever size it reports.
TEST(LoadImage, ReadsWholeFiles) {
  TempDir dir;
  // A short run holding $00, CR, LF and $1A, then an empty file, then 12293 bytes, which is no
  // multiple of 4096.
  const std::string contents[] = {std::string("\x4c\x00\x80\r\n\x00\x1a", 7),
                                  "", std::string(3 * 4096 + 5, '\x5a')};
  RecordingHost host;
  for (const std::string& bytes : contents) {
    // The same name is rewritten each time, so each load sees only the newest contents.
    dir.write("rom.bin", bytes);
    Image image;
    platform::Problem problem;
    ASSERT_TRUE(load_image(host, dir.path("rom.bin").c_str(), &image, &problem))
        << problem.message();
    EXPECT_EQ(std::string(reinterpret_cast<char*>(image.bytes.get()),
                          image.size),
              bytes);
    EXPECT_TRUE(image.identity_known);
  }
  Image image;
  platform::Problem problem;
  // A file that reports a size of 0 but has contents: the image must still hold those contents.
  ASSERT_TRUE(load_image(host, "/proc/self/cmdline", &image, &problem))
      << problem.message();  // reports 0 bytes
  EXPECT_GT(image.size, 0u);
}

TEST(LoadImage, FailuresSayWhy) {
  TempDir dir;
  dir.write("a.nes", "\xea");
  RecordingHost host;
  // A missing file, the temp directory's path with an empty name, an empty path, and a regular
  // file followed by a slash as if it were a directory.
  for (std::string path : {dir.path("missing.nes"), dir.path(""),
                           std::string(""), dir.path("a.nes") + "/"}) {
    Image image;
    platform::Problem problem;
    EXPECT_FALSE(load_image(host, path.c_str(), &image, &problem)) << path;
    EXPECT_EQ(problem.what, "cannot read ROM image \"" + path + "\"");
    EXPECT_TRUE(problem.error != 0 || !problem.reason.empty()) << path;
  }
}
