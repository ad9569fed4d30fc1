#include "run/job_listing.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "testing/recording_host.h"
#include "testing/temp_dir.h"

// The build line steps aside from every file the job reads or writes, and
// writes names that read as options or option files as ./-x and ./@x.
TEST(BuildCommand, NeverWritesOverTheJobsFiles) {
  const std::string kLink =
      " && ld65 -t none -D __STACKSTART__=0x1000000 -D __STACKSIZE__=0 ";
  const struct {
    const Dialect* dialect;
    const char* listing;
    const char* rom;
    uint32_t parts;
    std::vector<std::string> kept;  // besides the ROM
    std::string command;
  } cases[] = {
      {&kCa65Dialect, "out/g.s", "roms/game.nes", 0, {},
       "ca65 g.s -o g.o" + kLink + "g.o -o game.rebuilt.nes"},
      // The ROM, the listing, a label file as the object.
      {&kCa65Dialect, "g.s", "g.o", 0, {},
       "ca65 g.s -o g_2.o" + kLink + "g_2.o -o g.rebuilt.o"},
      {&kCa65Dialect, "g.o", "g.nes", 0, {},
       "ca65 g.o -o g_2.o" + kLink + "g_2.o -o g.rebuilt.nes"},
      {&kCa65Dialect, "l.s", "g.nes", 0, {"l.o", "l_2.o"},
       "ca65 l.s -o l_3.o" + kLink + "l_3.o -o g.rebuilt.nes"},
      // Names as a file system that ignores case compares them.
      {&kCa65Dialect, "G.s", "g.O", 0, {},
       "ca65 G.s -o G_2.o" + kLink + "G_2.o -o g.rebuilt.O"},
      // The listing, or the object, as the file rebuilt.
      {&k64tassDialect, "g.rebuilt.nes", "g.nes", 0, {},
       "64tass -q --flat -Wno-wrap-pc -o g.rebuilt_2.nes g.rebuilt.nes"},
      {&kCa65Dialect, "g.rebuilt.s", "g.o", 0, {"g.rebuilt.o"},
       "ca65 g.rebuilt.s -o g.rebuilt_3.o" + kLink +
           "g.rebuilt_3.o -o g.rebuilt_2.o"},
      // A part as the ROM or a log.
      {&kAcmeDialect, "g.s", "g.part0", 2, {},
       "acme -f plain -DPART=0 -o g_2.part0 g.s && acme -f plain -DPART=1 "
       "-o g_2.part1 g.s && cat g_2.part0 g_2.part1 > g.rebuilt.part0"},
      {&kAcmeDialect, "l.s", "g.nes", 2, {"l.part1"},
       "acme -f plain -DPART=0 -o l_2.part0 l.s && acme -f plain -DPART=1 "
       "-o l_2.part1 l.s && cat l_2.part0 l_2.part1 > g.rebuilt.nes"},
      // Options and option files.
      {&kCa65Dialect, "@x.s", "-g.nes", 0, {},
       "ca65 ./@x.s -o ./@x.o" + kLink + "./@x.o -o ./-g.rebuilt.nes"},
      {&kDasmDialect, "-x.s", "g.nes", 0, {},
       "dasm ./-x.s -f3 -og.rebuilt.nes"},
      {&kXaDialect, "-x y.s", "@g.nes", 0, {},
       "xa -M -o ./@g.rebuilt.nes \"./-x y.s\""},
      {&kAcmeDialect, "-", "g.nes", 0, {},
       "acme -f plain -o g.rebuilt.nes listing.s"},
  };
  for (const auto& c : cases) {
    KeptFiles kept;
    kept.names = c.kept;
    kept.names.push_back(c.rom);
    EXPECT_EQ(build_command(*c.dialect, c.listing, c.rom, c.parts, kept),
              c.command)
        << c.listing << " of " << c.rom;
  }
}

namespace {

// A folder where every name is another link to one file.
class EveryNameIsOneFile : public RecordingHost {
 public:
  explicit EveryNameIsOneFile(std::string path) : path_(std::move(path)) {}
  FILE* open_for_reading(const char*, platform::Problem* problem) override {
    return Host::open_for_reading(path_.c_str(), problem);
  }

 private:
  std::string path_;
};

}  // namespace

// Where no name is free, the listing goes without a build line rather
// than try names for ever.
TEST(BuildCommand, GivesUpWhereNoNameIsFree) {
  TempDir dir;
  dir.write("g.nes", "NES");
  EveryNameIsOneFile host(dir.path("g.nes"));
  platform::Problem problem;
  FILE* rom = host.open_for_reading("g.nes", &problem);
  ASSERT_NE(rom, nullptr);
  platform::FileIdentity identity{0, 0};
  ASSERT_TRUE(platform::identity_of(rom, &identity, &problem));
  std::fclose(rom);
  KeptFiles kept;
  kept.host = &host;
  kept.folder = dir.path("");
  kept.files.push_back(identity);
  EXPECT_EQ(build_command(kCa65Dialect, "g.s", "g.nes", 0, kept), "");
}
