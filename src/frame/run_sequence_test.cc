/*
 * Drives run_quarnel end to end against a recording host, checking exit codes, the boxes and
 * explanations shown, the listing written, and that the job is reset afterwards.
 */
#include "frame/run_sequence.h"

#include <gtest/gtest.h>

#include <string>

#include "job/job.h"
#include "testing/recording_host.h"
#include "testing/temp_dir.h"

namespace {
// This is spelled out again so that a change to kFailureMessage fails these tests.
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
  // A keyword line without ROM fails with one box and one explanation.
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
  // This is a one-byte ROM holding $60, listed as RTS at $0000.
  dir.write("a.bin", "\x60");
  std::string line = "ROM \"" + dir.path("a.bin") + "\" OUT \"" +
                     dir.path("a.s") + "\" FINISH 1";
  EXPECT_EQ(run_quarnel(line.c_str()), 0);
  EXPECT_TRUE(host.boxes.empty());
  EXPECT_EQ(dir.read("a.s"), "\r\n\r\n#org $0000, $00000000\r\n\t\t\tRTS\r\n");
  EXPECT_EQ(the_job().output, nullptr);
  EXPECT_EQ(the_job().image, nullptr);
}

TEST(RunSequence, OutputOpenedBeforeAFailureIsClosedEmpty) {
  RecordingHost host;
  TempDir dir;
  std::string line = "OUT \"" + dir.path("x.s") + "\"";
  // The output file opened before the failure is left empty and its handle released.
  EXPECT_EQ(run_quarnel(line.c_str()), 1);
  EXPECT_EQ(dir.read("x.s"), "");
  EXPECT_EQ(the_job().output, nullptr);
}
