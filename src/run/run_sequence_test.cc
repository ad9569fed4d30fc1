/*
 * Tests run_quarnel end to end through a RecordingHost, which records message boxes and
 * explanations and can inject file faults, and a TempDir that holds the ROM images and listings.
 * Each test builds a command line, checks the exit code, and then checks what the host recorded
 * and which files the directory holds afterwards. A failed job must leave exactly one box, with
 * the failure text, and one explanation giving the cause. A job that ran must show no box. Help
 * and version must show a box and exit 0.
 */
#include "run/run_sequence.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "run/usage.h"
#include "testing/recording_host.h"
#include "testing/temp_dir.h"

namespace {
// Expected body of the failure box, with CR LF line ends as a message box shows them.
const char kFailureText[] =
    "Something went wrong!\r\n\r\nPlease check the argument parameters and "
    "try again.";
}  // namespace

TEST(RunSequence, EmptyLineEndsAtOnce) {
  RecordingHost host;
  EXPECT_EQ(run_quarnel(host, ""), 0);
  EXPECT_TRUE(host.boxes.empty());
}

// "LABEL" parses but names no ROM, so the job is refused before any file is touched.
TEST(RunSequence, FailedJobShowsTheMessageAndExitsOne) {
  RecordingHost host;
  EXPECT_EQ(run_quarnel(host, "LABEL"), 1);
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0].caption, "Quarnel");
  EXPECT_EQ(host.boxes[0].text, kFailureText);
  ASSERT_EQ(host.explanations.size(), 1u);
  EXPECT_EQ(host.explanations[0], "no ROM keyword was given");
}

TEST(RunSequence, JobThatRanExitsZeroSilently) {
  RecordingHost host;
  TempDir dir;
  // A one-byte image listed with FINISH 1 covers offset 0 only; with no OUT the listing goes to
  // a.s beside the ROM, with CR LF line ends.
  dir.write("a.bin", "\x60");
  std::string line = "ROM \"" + dir.path("a.bin") + "\" OUT \"" +
                     dir.path("a.s") + "\" FINISH 1";
  EXPECT_EQ(run_quarnel(host, line.c_str()), 0);
  EXPECT_TRUE(host.boxes.empty());
  EXPECT_EQ(dir.read("a.s"), "\r\n\r\n#org $0000, $00000000\r\n\t\t\tRTS\r\n");
}

std::string quoted(const std::string& path) { return "\"" + path + "\""; }

// Only the last OUT or APPEND is opened, and only when the job runs.
TEST(RunSequence, OnlyTheFinalOutputOfAJobThatRunsIsCreated) {
  RecordingHost host;
  TempDir dir;
  dir.write("a.bin", "\x60");
  dir.write("keep.s", "mine\r\n");
  // The ROM is named last and is missing, so the job fails even though two outputs were already
  // named; neither x.s nor keep.s may be created or changed.
  std::string failing = "OUT " + quoted(dir.path("x.s")) + " APPEND " +
                        quoted(dir.path("keep.s")) + " ROM " +
                        quoted(dir.path("missing.nes"));
  EXPECT_EQ(run_quarnel(host, failing.c_str()), 1);
  // OUT first.s, then APPEND keep.s, then OUT last.s: only last.s must appear, and keep.s keeps
  // its own bytes.
  std::string displaced = "ROM " + quoted(dir.path("a.bin")) + " OUT " +
                          quoted(dir.path("first.s")) + " APPEND " +
                          quoted(dir.path("keep.s")) + " FINISH 1 OUT " +
                          quoted(dir.path("last.s"));
  EXPECT_EQ(run_quarnel(host, displaced.c_str()), 0);
  EXPECT_EQ(dir.names(),
            (std::vector<std::string>{"a.bin", "keep.s", "last.s"}));
  EXPECT_EQ(dir.read("keep.s"), "mine\r\n");
}

// The cause names the system's error and the file; nothing is left behind.
TEST(RunSequence, FaultsLeaveNoFileAndSayWhy) {
  // Case 1 fails while the output's identity is read, before anything opens. Case 2 fails after 10
  // bytes have been written. Case 3 fails on the first write. Every case must remove a.s.
  const struct {
    int identify_error;
    int64_t write_budget;
    int write_error;
    const char* cause;
  } cases[] = {
      {EIO, -1, 0, "cannot tell whether \"@\" is the ROM image: "},
      {0, 10, ENOSPC, "cannot write \"@\": "},
      {0, 0, EFBIG, "cannot write \"@\": "},
  };
  for (const auto& c : cases) {
    RecordingHost host;
    host.identify_error = c.identify_error;
    host.write_budget = c.write_budget;
    host.write_error = c.write_error;
    TempDir dir;
    dir.write("a.bin", "\xea\x60");
    std::string line = "ROM " + quoted(dir.path("a.bin")) + " FINISH 2";
    EXPECT_EQ(run_quarnel(host, line.c_str()), 1);
    std::string cause = c.cause;
    cause.replace(cause.find('@'), 1, dir.path("a.s"));
    // Only one of the two error codes is nonzero in each case, so their sum selects the active
    // one.
    cause += platform::error_text(c.identify_error + c.write_error);
    ASSERT_EQ(host.explanations.size(), 1u);
    EXPECT_EQ(host.explanations[0], cause);
    EXPECT_EQ(dir.names(), std::vector<std::string>{"a.bin"});
  }
}

// Label files and logs are inputs as the ROM is: never replaced or
// appended to, and the message names the input.
TEST(RunSequence, NoOutputOverAnInput) {
  // Each case adds a label file or log as input and an OUT or APPEND aimed at one of them; the
  // cause must name the input's kind and the keyword to change.
  const struct {
    const char* inputs;
    const char* output;
    const char* cause;
  } cases[] = {
      {"SYMBOLS @names.mlb", "OUT @names.mlb",
       "the listing would write over the label file \"@names.mlb\"; "
       "choose another OUT"},
      {"SYMBOLS @names.mlb", "APPEND @names.mlb",
       "the listing would write over the label file \"@names.mlb\"; "
       "choose another APPEND"},
      {"CDL @log.cdl", "OUT @log.cdl",
       "the listing would write over the code/data log \"@log.cdl\"; "
       "choose another OUT"},
      {"CDL @log.cdl SYMBOLS @names.mlb", "APPEND @log.cdl",
       "the listing would write over the code/data log \"@log.cdl\"; "
       "choose another APPEND"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    dir.write("a.bin", "\xea\x60");
    dir.write("names.mlb", "P:0000:start\n");
    dir.write("log.cdl", std::string(2, '\0'));
    // "@name" is the file's path in the directory, quoted on the line.
    auto in_dir = [&](std::string text, bool quote) {
      // Each @name, up to the next space or quote, becomes the directory path. For example "OUT
      // @log.cdl" becomes OUT followed by the quoted full path on the command line, and the bare
      // path in the expected cause.
      for (size_t at; (at = text.find('@')) != std::string::npos;) {
        size_t end = text.find_first_of(" \"", at);
        if (end == std::string::npos) end = text.size();
        std::string path = dir.path(text.substr(at + 1, end - at - 1));
        text.replace(at, end - at, quote ? "\"" + path + "\"" : path);
      }
      return text;
    };
    RecordingHost host;
    std::string line = in_dir(
        std::string("ROM @a.bin FINISH 2 ") + c.inputs + " " + c.output, true);
    EXPECT_EQ(run_quarnel(host, line.c_str()), 1) << line;
    ASSERT_EQ(host.explanations.size(), 1u);
    EXPECT_EQ(host.explanations[0], in_dir(c.cause, false));
    EXPECT_EQ(dir.names(),
              (std::vector<std::string>{"a.bin", "log.cdl", "names.mlb"}));
    EXPECT_EQ(dir.read("names.mlb"), "P:0000:start\n");
    EXPECT_EQ(dir.read("log.cdl"), std::string(2, '\0'));
  }
}

// Nothing of one run reaches the next in the same process.
TEST(RunSequence, SecondRunStartsAfresh) {
  // One host serves all three runs, so explanations accumulate: the second run's cause is at index
  // 1.
  RecordingHost host;
  TempDir dir;
  dir.write("a.bin", "\xea");
  std::string missing = "ROM \"" + dir.path("none.nes") + "\"";
  EXPECT_EQ(run_quarnel(host, missing.c_str()), 1);
  EXPECT_EQ(run_quarnel(host, "LABEL"), 1);
  ASSERT_EQ(host.explanations.size(), 2u);
  EXPECT_EQ(host.explanations[1], "no ROM keyword was given");
  std::string ok = "ROM \"" + dir.path("a.bin") + "\" FINISH 1";
  EXPECT_EQ(run_quarnel(host, ok.c_str()), 0);
  EXPECT_EQ(dir.read("a.s"), "\r\n\r\n#org $0000, $00000000\r\n\t\t\tNOP");
}

// Windows has no console: help and version come as a box, exit 0.
TEST(RunSequence, HelpAndVersionShowABox) {
  const struct {
    const char* line;
    bool help;
  } cases[] = {{"--help", true}, {"/?", true}, {"--version ROM x", false}};
  for (const auto& c : cases) {
    RecordingHost host;
    EXPECT_EQ(run_quarnel(host, c.line), 0) << c.line;
    ASSERT_EQ(host.boxes.size(), 1u) << c.line;
    EXPECT_EQ(host.boxes[0].caption, "Quarnel");
    EXPECT_EQ(host.boxes[0].text, c.help ? usage_for_box() : version_line(host));
  }
  // The box text must turn the usage's LF line ends into CR LF, here just before an indented
  // keyword line.
  EXPECT_NE(usage_for_box().find("\r\n  ROM path"), std::string::npos);
}
