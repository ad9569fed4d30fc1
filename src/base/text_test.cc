/*
 * Checks the length + 2 buffer rule of format_text, that percent signs inside arguments are copied
 * plainly, that upper_copy folds only a to z, and that show_message yields one message box.
 */
#include "base/text.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/recording_host.h"

TEST(FormatText, BufferIsLengthPlusTwo) {
  OwnedText abc = format_text("%s", "abc");
  EXPECT_STREQ(abc.c_str(), "abc");
  EXPECT_EQ(abc.size, 5u);
  EXPECT_EQ(abc.length(), 3u);

  OwnedText empty = format_text("%s", "");
  EXPECT_STREQ(empty.c_str(), "");
  EXPECT_EQ(empty.size, 2u);

  // $10000 keeps all five digits despite width 4, so the text is 16 bytes and the buffer 18.
  OwnedText wide = format_text("$%04X $%08X", 0x10000u, 0x12u);
  EXPECT_STREQ(wide.c_str(), "$10000 $00000012");
  EXPECT_EQ(wide.size, 18u);
}

TEST(FormatText, PercentInArgumentIsPlain) {
  EXPECT_STREQ(format_text("%s\\%s.%s", "C:\\100%", "a%s", "s").c_str(),
               "C:\\100%\\a%s.s");
}

TEST(UpperCopy, FoldsOnlyAToZ) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"r3000a", "R3000A"},
      {"a_b[c]", "A_B[C]"},
      {"[\\]^_`{|}~", "[\\]^_`{|}~"},
      {"Rom", "ROM"},
      {"\xe9t\xe9\x80\xff", "\xe9T\xe9\x80\xff"},  // only t is ASCII
      {"", ""},
  };
  for (const auto& c : cases) {
    OwnedText copy = upper_copy(c.in.c_str());
    EXPECT_EQ(std::string(copy.c_str()), c.out) << c.in;
    EXPECT_EQ(copy.size, c.in.size() + 2) << c.in;
  }
}

TEST(ShowMessage, FormatsIntoOneBox) {
  RecordingHost host;
  show_message(host, "Quarnel", "%s\r\n%d", "line", 7);
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0].caption, "Quarnel");
  EXPECT_EQ(host.boxes[0].text, "line\r\n7");
}
