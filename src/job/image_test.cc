#include "job/image.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/temp_dir.h"

TEST(DefaultOutputNames, FollowTheWindowsPathRules) {
  const struct {
    const char* path;
    const char* directory;
    const char* base;
  } cases[] = {
      {"C:\\roms\\game.nes", "C:\\roms", "game"},
      {"roms/game.nes", "roms", "game"},
      {"dir/x.y.z", "dir", "x.y"},
      {"C:\\x.y\\b.nes", "C:\\x.y", "b"},
      {"C:\\a\\b.", "C:\\a", "b"},
      {"C:\\a\\.nes", "C:\\a", ""},
      {"\\b.nes", "", "b"},
      {"a\\b", "a\\b", ""},
      {"C:\\x.y\\bin", "C:\\x.y\\bin", ""},
      {"game.nes", ".", "game"},
      {"100%\\a%s.nes", "100%", "a%s"},
  };
  for (const auto& c : cases) {
    EXPECT_STREQ(directory_of(c.path).get(), c.directory) << c.path;
    EXPECT_STREQ(base_name_of(c.path).get(), c.base) << c.path;
  }
}

TEST(LoadImage, ReadsTheWholeFile) {
  TempDir dir;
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
  for (std::string path : {dir.path("missing.nes"), dir.path(""),
                           std::string(""), dir.path("a.nes") + "/"}) {
    load_image(job, path.c_str());
    EXPECT_FALSE(job.loaded) << path;
    EXPECT_EQ(job.image, nullptr) << path;
    EXPECT_NE(job.failure_cause, nullptr) << path;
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
