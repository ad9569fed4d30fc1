/*
 * Checks the buffered Output and its LineWriter against files opened through the recording host in
 * a temporary directory. Most tests seed out.s with "before\r\n", write through an Output, close
 * it, then compare the directory listing and the file's bytes. Failures come from a write budget,
 * a read-only file, a wrapper whose finish always fails, or a second open of one file under a
 * shared guard. In each case the test requires that the target is left as it was, with no
 * temporary file beside it.
 */
#include "base/output.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "testing/recording_host.h"
#include "testing/temp_dir.h"

namespace {

// Wraps the host's file for out.s in an Output with a fresh buffer; the open's problem report is
// never looked at, so each test judges the result only through later writes, the close and the
// directory.
std::unique_ptr<Output> open_output(platform::Host& host, const TempDir& dir,
                                    bool append) {
  platform::Problem problem;
  return std::unique_ptr<Output>(
      new Output(host.open_output(dir.path("out.s").c_str(), append, nullptr, &problem),
                 Output::make_buffer()));
}

// What the file holds after `write` has appended to it.
template <typename Write>
std::string written(Write write, bool append = false) {
  // Every call seeds out.s with "before\r\n", so a replacing write must drop those bytes and an
  // appending one must keep them in front.
  TempDir dir;
  dir.write("out.s", "before\r\n");
  RecordingHost host;
  std::unique_ptr<Output> output = open_output(host, dir, append);
  write(output.get());
  platform::Problem problem;
  // The test requires the close to succeed, and only then reads the file back.
  EXPECT_TRUE(output->close(&problem));
  return dir.read("out.s");
}

// Each line is 14 text bytes, 4 hex digits and CR LF, 20 bytes in all while i stays below 0x10000,
// so 20000 lines make 400000 bytes.
void write_lines(Output* output, int count) {
  for (int i = 0; i < count; ++i) {
    LineWriter line(output);
    line.text("\t\t\tNOP\t\t\t\t\t;; ");
    line.hex(static_cast<uint32_t>(i), 4);
    line.text("\r\n");
  }
}

// One case of the failure test: whether the output appends, and whether out.s existed before it
// was opened.
struct Target {
  bool append;
  bool existed;
};

// All four combinations of append and existence.
const Target kTargets[] = {
    {false, true}, {false, false}, {true, true}, {true, false}};

// The listing a failed output must leave: out.s alone when it existed, nothing when it did not, so
// no temporary file may remain either way.
std::vector<std::string> names_left(const Target& target) {
  return target.existed ? std::vector<std::string>{"out.s"}
                        : std::vector<std::string>{};
}

}  // namespace

// A failed write, or a listing never closed, leaves the file as it was
// (absent when it was) and no temporary file beside it.
TEST(Output, FailureLeavesTheTargetAsItWas) {
  // Each target is tried twice: closed, with a write budget of 70000 bytes, far below the 400000
  // written, so the close must report ENOSPC; and dropped without any close.
  for (const Target& target : kTargets) {
    for (bool closed : {true, false}) {
      RecordingHost host;
      host.write_budget = closed ? 70000 : -1;
      host.write_error = ENOSPC;
      TempDir dir;
      if (target.existed) dir.write("out.s", "before\r\n");
      std::unique_ptr<Output> output = open_output(host, dir, target.append);
      write_lines(output.get(), 20000);
      if (closed) {
        platform::Problem problem;
        EXPECT_FALSE(output->close(&problem));
        EXPECT_EQ(problem.error, ENOSPC);
      }
      // The directory is inspected only after the Output is destroyed, which in the unclosed case
      // is the only thing that ends it.
      output.reset();
      EXPECT_EQ(dir.names(), names_left(target))
          << target.append << target.existed << closed;
      if (target.existed) {
        EXPECT_EQ(dir.read("out.s"), "before\r\n");
      }
    }
  }
}

// Width is a minimum: {0x100, 2} gives "100" because three digits exceed 2, and zero at width 0
// still prints one digit.
TEST(LineWriter, HexHasAtLeastItsWidthAndNeverCutsAValue) {
  const struct {
    uint32_t value;
    unsigned width;
    const char* text;
  } cases[] = {
      {0, 0, "0"},          {0, 2, "00"},         {0xA, 4, "000A"},
      {0xFF, 2, "FF"},      {0x100, 2, "100"},    {0x10000, 4, "10000"},
      {0x1234, 8, "00001234"}, {0xFFFFFFF2, 4, "FFFFFFF2"},
      {0x89ABCDEF, 0, "89ABCDEF"},
  };
  for (const auto& c : cases) {
    // The brackets show that no padding or stray byte lands outside the hex field.
    std::string text = written([&](Output* output) {
      LineWriter line(output);
      line.text("[");
      line.hex(c.value, c.width);
      line.text("]");
    });
    EXPECT_EQ(text, std::string("[") + c.text + "]") << c.value;
  }
}

// Lines of 12 bytes (six text bytes, four digits, CR LF) add up to 240000 bytes, then one
// 70000-byte piece goes through emit; the result must match byte for byte however the buffer
// splits them.
TEST(Output, PiecesLandInOrderAcrossBufferFlushes) {
  std::string expected;
  std::string text = written([&](Output* output) {
    for (uint32_t i = 0; i < 20000; ++i) {
      LineWriter line(output);
      line.text(FixedText("\t\t\t;; "));
      line.hex(i, 4);
      line.text("\r\n");
    }
    emit(output, "%s", std::string(70000, 'x').c_str());
  });
  for (uint32_t i = 0; i < 20000; ++i) {
    char piece[16];
    // printf's %04X is the reference; every i here is below 0x10000, so each field is exactly four
    // digits.
    std::snprintf(piece, sizeof piece, "\t\t\t;; %04X\r\n", i);
    expected += piece;
  }
  expected += std::string(70000, 'x');
  EXPECT_EQ(text, expected);
}

TEST(Output, AppendKeepsWhatTheFileHeld) {
  std::string text = written([](Output* output) { emit(output, "\r\nnew"); },
                             true);
  EXPECT_EQ(text, "before\r\n\r\nnew");
}

// An existing file the user may not write is refused, as shell ">" refuses
// it, and left as it was.
TEST(Output, ReadOnlyFileIsNotReplaced) {
  TempDir dir;
  dir.write("out.s", "before\r\n");
  std::filesystem::permissions(dir.path("out.s"),
                               std::filesystem::perms::owner_read |
                                   std::filesystem::perms::group_read |
                                   std::filesystem::perms::others_read);
  // Probes with fopen in update mode whether this user may still write the file despite its
  // permissions; only such a user may see the host's open succeed.
  bool writable = false;
  if (FILE* file = std::fopen(dir.path("out.s").c_str(), "r+b")) {
    writable = true;
    std::fclose(file);
  }
  RecordingHost host;
  platform::Problem problem;
  std::unique_ptr<platform::OutputFile> output =
      host.open_output(dir.path("out.s").c_str(), false, nullptr, &problem);
  if (output != nullptr) {
    // Only where this user may write any file, as root on POSIX.
    EXPECT_TRUE(writable);
    output.reset();
    GTEST_SKIP() << "this user may write a read-only file";
  }
  // A refusal names the path in its message, reports EACCES and leaves no temporary file next to
  // out.s.
  EXPECT_EQ(problem.what, "cannot write over \"" + dir.path("out.s") + "\"");
  EXPECT_EQ(problem.error, EACCES);
  EXPECT_EQ(dir.names(), std::vector<std::string>{"out.s"});
  EXPECT_EQ(dir.read("out.s"), "before\r\n");
  std::filesystem::permissions(dir.path("out.s"),
                               std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::add);
}

namespace {

// A real output whose finishing fails, as a rename onto a busy name does.
class UnfinishableFile : public platform::OutputFile {
 public:
  // Takes ownership of a real output and forwards every call but finish to it.
  explicit UnfinishableFile(std::unique_ptr<platform::OutputFile> file)
      : file_(std::move(file)) {}
  Target target() const override { return file_->target(); }
  bool write(const char* bytes, size_t length,
             platform::Problem* problem) override {
    return file_->write(bytes, length, problem);
  }
  bool prepare(platform::Problem* problem) override {
    return file_->prepare(problem);
  }
  // Finish abandons the real output, so nothing takes the target's place, then reports EBUSY and
  // failure whatever abandon returned.
  bool finish(platform::Problem* problem) override {
    file_->abandon(problem);
    problem->error = EBUSY;
    return false;
  }
  bool abandon(platform::Problem* problem) override {
    return file_->abandon(problem);
  }

 private:
  std::unique_ptr<platform::OutputFile> file_;
};

}  // namespace

// Outputs finished together: where the last cannot take its place, those
// before it are put back, a replaced file as it was, a new one gone.
TEST(Output, TogetherPutsBackWhatWasReplacedWhenTheLastFails) {
  // Runs with old.s both replaced and appended to; new.s is always created fresh and last.s always
  // wraps an UnfinishableFile.
  for (bool append : {false, true}) {
    TempDir dir;
    dir.write("old.s", "before\r\n");
    dir.write("last.s", "last\r\n");
    RecordingHost host;
    platform::Problem problem;
    auto open = [&](const char* name, bool appending) {
      return host.open_output(dir.path(name).c_str(), appending, nullptr,
                              &problem);
    };
    // old.s already exists, new.s does not, and last is the third output, whose finish always
    // fails.
    Output old_file(open("old.s", append), Output::make_buffer());
    Output new_file(open("new.s", false), Output::make_buffer());
    Output last(std::unique_ptr<platform::OutputFile>(
                    new UnfinishableFile(open("last.s", false))),
                Output::make_buffer());
    for (Output* output : {&old_file, &new_file, &last}) {
      write_lines(output, 10);
    }
    // close_together stores the index of the output that failed: 2, the third of the three.
    size_t failed = 0;
    EXPECT_FALSE(Output::close_together({&old_file, &new_file, &last},
                                        &problem, &failed));
    EXPECT_EQ(failed, 2u);
    EXPECT_EQ(problem.error, EBUSY);
    // The test requires the aftermath text to stay empty once the first two outputs have been put
    // back.
    EXPECT_EQ(problem.aftermath, "");
    // new.s is gone and old.s holds "before\r\n" again, even when it was being appended to.
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"last.s", "old.s"}))
        << append;
    EXPECT_EQ(dir.read("old.s"), "before\r\n");
    EXPECT_EQ(dir.read("last.s"), "last\r\n");
  }
}

// Two outputs that are one file, by its name, a second name (a hard link)
// or a name not yet taken: the second is refused.
TEST(Output, AnOutputIsNeverAnotherOutput) {
  TempDir dir;
  dir.write("out.s", "before\r\n");
  // The link's error is ignored; when the link could not be made, link.s is missing and that case
  // is skipped below.
  std::error_code ignored;
  std::filesystem::create_hard_link(dir.path("out.s"), dir.path("link.s"),
                                    ignored);
  RecordingHost host;
  const struct {
    const char* first;
    const char* second;
  } cases[] = {{"out.s", "out.s"}, {"out.s", "link.s"}, {"new.s", "new.s"}};
  for (const auto& c : cases) {
    if (c.second != c.first && !dir.exists(c.second)) continue;  // no links
    // One guard is shared by all three opens of a case; the second open and the open of other.s
    // are judged against the first.
    platform::OutputGuard guard;
    platform::Problem problem;
    auto first = host.open_output(dir.path(c.first).c_str(), false, &guard,
                                  &problem);
    ASSERT_NE(first, nullptr) << c.first;
    auto second = host.open_output(dir.path(c.second).c_str(), false, &guard,
                                   &problem);
    // The second open of the same file, by its name or by a link, must be refused, and
    // output_clash must stay 0.
    EXPECT_EQ(second, nullptr) << c.second;
    EXPECT_EQ(guard.output_clash, 0) << c.second;
    // A different name under the same guard still opens, so only the clashing file is refused.
    auto other = host.open_output(dir.path("other.s").c_str(), false, &guard,
                                  &problem);
    EXPECT_NE(other, nullptr);
  }
}
