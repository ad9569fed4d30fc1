/*
 * Checks how default output names are cut from a ROM path under the host's own separator rules,
 * and how load_image fills a job. The image must come back byte for byte, and an empty file is
 * accepted. A failed load clears an earlier good one, and a later load replaces an earlier one.
 * The size comes from what is read, not from what the file reports.
 */
#include "job/image.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "testing/temp_dir.h"

// One path with the directory_of and base_name_of results expected for it; an empty directory
// means the path's only separator is its first character.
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
  // The platform separator picks the table, so each host checks only its own rules and the other
  // table goes unused.
  bool windows = platform::kPathSeparator == '\\';
  const std::vector<NameCase> cases =
      windows ? std::vector<NameCase>(std::begin(kWindowsNames),
                                      std::end(kWindowsNames))
              : std::vector<NameCase>(std::begin(kPosixNames),
                                      std::end(kPosixNames));
  for (const NameCase& c : cases) {
    EXPECT_STREQ(directory_of(c.path).get(), c.directory) << c.path;
    EXPECT_STREQ(base_name_of(c.path).get(), c.base) << c.path;
  }
}

TEST(LoadImage, ReadsTheWholeFile) {
  TempDir dir;
  // Seven bytes holding a CR LF pair, NUL bytes and 0x1a, which a text-mode read or a C-string
  // copy would change or cut short; the image must come back byte for byte.
  dir.write("game.nes", std::string("\x4c\x00\x80\r\n\x00\x1a", 7));
  Job job;
  load_image(job, dir.path("game.nes").c_str());
  ASSERT_TRUE(job.loaded);
  EXPECT_EQ(job.image_size, 7);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(job.image.get()), 7),
            std::string("\x4c\x00\x80\r\n\x00\x1a", 7));
  EXPECT_STREQ(job.base_name.get(), "game");
}

TEST(LoadImage, EmptyFileLoads) {
  TempDir dir;
  dir.write("empty.bin", "");
  Job job;
  load_image(job, dir.path("empty.bin").c_str());
  EXPECT_TRUE(job.loaded);
  EXPECT_EQ(job.image_size, 0);
}

TEST(LoadImage, FailuresLeaveTheJobUnloaded) {
  TempDir dir;
  dir.write("a.nes", "\xea");
  Job job;
  load_image(job, dir.path("a.nes").c_str());
  ASSERT_TRUE(job.loaded);
  // A missing file, the directory itself, an empty path and a file named as if it were a
  // directory; each must fail even though the job still holds the earlier good load.
  for (std::string path : {dir.path("missing.nes"), dir.path(""),
                           std::string(""), dir.path("a.nes") + "/"}) {
    load_image(job, path.c_str());
    EXPECT_FALSE(job.loaded) << path;
    EXPECT_EQ(job.image, nullptr) << path;
    EXPECT_NE(job.failure_cause, "") << path;
  }
}

TEST(LoadImage, SecondRomReplacesTheFirst) {
  TempDir dir;
  dir.write("first.nes", "\xea\xea\xea");
  dir.write("second.bin", "\x60");
  Job job;
  load_image(job, dir.path("first.nes").c_str());
  load_image(job, dir.path("second.bin").c_str());
  ASSERT_TRUE(job.loaded);
  EXPECT_EQ(job.image_size, 1);
  EXPECT_EQ(job.image[0], 0x60);
  EXPECT_STREQ(job.base_name.get(), "second");
}

// The image is what the file delivers, whatever size it reports.
TEST(LoadImage, ReadsToTheEndOfFilesThatMisreportTheirSize) {
  Job job;
  // A Linux proc file whose reported size is zero, yet whose read yields bytes.
  load_image(job, "/proc/self/cmdline");  // reports 0 bytes
  ASSERT_TRUE(job.loaded) << job.failure_cause;
  EXPECT_GT(job.image_size, 0);
  TempDir dir;
  // 12293 bytes: three 4096-byte pages and five more, so a size that is no multiple of a page must
  // still come through whole.
  std::string big(3 * 4096 + 5, '\x5a');
  dir.write("big.bin", big);
  load_image(job, dir.path("big.bin").c_str());
  ASSERT_TRUE(job.loaded);
  EXPECT_EQ(job.image_size, static_cast<int32_t>(big.size()));
}
