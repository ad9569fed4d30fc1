#include "run/run_sequence.h"

#include <gtest/gtest.h>

#include <string>

#include "job/job.h"
#include "testing/recording_host.h"
#include "testing/temp_dir.h"

namespace {
const char kFailureText[] =
    "Something went wrong!\r\n\r\nPlease check the argument parameters and "
    "try again.";
}  // namespace

TEST(RunSequence, EmptyLineEndsAtOnce) {
  RecordingHost host;
  EXPECT_EQ(run_quarnel(""), 0);
  EXPECT_TRUE(host.boxes.empty());
}

TEST(RunSequence, FailedJobShowsTheMessageAndExitsOne) {
  RecordingHost host;
  EXPECT_EQ(run_quarnel("LABEL"), 1);
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0].caption, "Quarnel");
  EXPECT_EQ(host.boxes[0].text, kFailureText);
  ASSERT_EQ(host.explanations.size(), 1u);
  EXPECT_EQ(host.explanations[0], "no ROM keyword was given");
}

TEST(RunSequence, JobThatRanExitsZeroSilently) {
  RecordingHost host;
  TempDir dir;
  dir.write("a.bin", "\x60");
  std::string line = "ROM \"" + dir.path("a.bin") + "\" OUT \"" +
                     dir.path("a.s") + "\" FINISH 1";
  EXPECT_EQ(run_quarnel(line.c_str()), 0);
  EXPECT_TRUE(host.boxes.empty());
  EXPECT_EQ(dir.read("a.s"), "\r\n\r\n#org $0000, $00000000\r\n\t\t\tRTS\r\n");
}

TEST(RunSequence, OutputOpenedBeforeAFailureKeepsItsBytes) {
  RecordingHost host;
  TempDir dir;
  dir.write("keep.s", "mine\r\n");
  std::string line = "OUT \"" + dir.path("x.s") + "\" APPEND \"" +
                     dir.path("keep.s") + "\" ROM \"" +
                     dir.path("missing.nes") + "\"";
  EXPECT_EQ(run_quarnel(line.c_str()), 1);
  EXPECT_EQ(dir.read("x.s"), "");
  EXPECT_EQ(dir.read("keep.s"), "mine\r\n");
}

// Nothing of one run reaches the next in the same process.
TEST(RunSequence, SecondRunStartsAfresh) {
  RecordingHost host;
  TempDir dir;
  dir.write("a.bin", "\xea");
  std::string missing = "ROM \"" + dir.path("none.nes") + "\"";
  EXPECT_EQ(run_quarnel(missing.c_str()), 1);
  EXPECT_EQ(run_quarnel("LABEL"), 1);
  ASSERT_EQ(host.explanations.size(), 2u);
  EXPECT_EQ(host.explanations[1], "no ROM keyword was given");
  std::string ok = "ROM \"" + dir.path("a.bin") + "\" FINISH 1";
  EXPECT_EQ(run_quarnel(ok.c_str()), 0);
  EXPECT_EQ(dir.read("a.s"), "\r\n\r\n#org $0000, $00000000\r\n\t\t\tNOP");
}
