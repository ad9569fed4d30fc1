/*
 * Tests read_hints through one helper. It covers every directive in its accepted spellings, the
 * overlaps and repeats that are allowed, and that separate calls are checked apart. It also pins
 * the exact reason, ending with the line number, for each kind of bad line.
 */
#include "image/hints.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Reads as file index 1, so a hint's file field differs from its default of 0 and the test can see
// it was set.
bool read(const std::string& text, std::vector<Hint>* hints,
          platform::Problem* problem) {
  return read_hints(
      ByteView{reinterpret_cast<const uint8_t*>(text.data()),
               static_cast<uint32_t>(text.size())},
      "g.hints", 1, hints, problem);
}

TEST(Hints, ReadsEveryDirective) {
  std::vector<Hint> hints;
  platform::Problem problem;
  // Mixed case, CRLF endings, '$' and '0x' prefixes, and a last line with no newline are all
  // accepted.
  ASSERT_TRUE(read(
      "; made by hand\r\n"
      "code C000\r\n"
      "CODE 3:8000-80FF   ; a routine\n"
      "\n"
      "   \t\n"
      "data $9000+0x10\n"
      "jumps 9010-901F\n"
      "split A000+8 A008+8 rts\n"
      "text B000+20 petscii\n"
      "inline FFD2 zero\n"
      "inline E000 3\n"
      "noreturn E100\n"
      "label C000 Start ; where it all begins\n"
      "comment 2:C010 x = 1; y = 2\n"
      "window 2 C000",
      &hints, &problem))
      << problem.what << ": " << problem.reason;
  ASSERT_EQ(hints.size(), 12u);
  EXPECT_EQ(hints[0].kind, HintKind::Code);
  EXPECT_EQ(hints[0].line, 2);
  EXPECT_EQ(hints[0].file, 1);
  EXPECT_FALSE(hints[0].is_range);
  EXPECT_EQ(hints[1].range.bank, 3);
  EXPECT_EQ(hints[1].range.first, 0x8000u);
  EXPECT_EQ(hints[1].range.last, 0x80FFu);
  EXPECT_TRUE(hints[1].is_range);
  EXPECT_EQ(hints[2].kind, HintKind::Data);
  EXPECT_EQ(hints[2].range.last, 0x900Fu);
  EXPECT_EQ(hints[4].table, HintKind::Rts);
  EXPECT_EQ(hints[4].high.first, 0xA008u);
  EXPECT_EQ(hints[5].text_set, TextSet::Petscii);
  EXPECT_TRUE(hints[6].up_to_zero);
  EXPECT_EQ(hints[7].inline_bytes, 3u);
  EXPECT_EQ(hints[9].name, "Start");
  EXPECT_EQ(hints[9].text, "where it all begins");
  EXPECT_EQ(hints[10].text, "x = 1; y = 2");
  EXPECT_EQ(hints[10].range.bank, 2);
  EXPECT_EQ(hints[11].range.bank, 2);
  EXPECT_EQ(hints[11].range.first, 0xC000u);
}

// Allowed: data, bytes and text all count as not code, and bytes C080+10 and text C000+4 do not
// meet. The bank-1 code stays apart from places with no bank, and an identical label or window may
// repeat.
TEST(Hints, SameKindsMayOverlapAndBanksAreApart) {
  std::vector<Hint> hints;
  platform::Problem problem;
  EXPECT_TRUE(read("data C000-C0FF\nbytes C080+10\ntext C000+4\ncode 1:C000+10\n"
                   "label C000 a\nlabel C000 a\nwindow 1 8000\nwindow 1 8000",
                   &hints, &problem))
      << problem.reason;
}

// Each read_hints call checks only the hints it appended, so the second call's code hint is never
// compared with the first call's data hint.
TEST(Hints, LaterFilesMayContradictEarlierOnes) {
  std::vector<Hint> hints;
  platform::Problem problem;
  ASSERT_TRUE(read("data C000", &hints, &problem));
  EXPECT_TRUE(read("code C000", &hints, &problem)) << problem.reason;
}

struct BadCase {
  const char* text;
  const char* reason;
};

// Each reason ends with the line of the later directive. In the bytes, data, text case, data meets
// both tables yet says nothing against them, and only text against bytes fails.
TEST(Hints, BadLinesNameTheFileAndTheLine) {
  const BadCase cases[] = {
      {"code C000\nfoo C000",
       "\"foo\" is no directive (code, data, bytes, words, pointers, jumps, "
       "rts, split, text, inline, noreturn, label, comment, window) (line 2)"},
      {"data C0FF-C000",
       "the range \"C0FF-C000\" ends before it starts (line 1)"},
      {"data C000+0",
       "\"C000+0\" is no range (C000, 3:C000, C000-C0FF or C000+100) "
       "(line 1)"},
      {"data G000", "\"G000\" is no range (C000, 3:C000, C000-C0FF or "
                    "C000+100) (line 1)"},
      {"data 1000000", "\"1000000\" is no range (C000, 3:C000, C000-C0FF or "
                       "C000+100) (line 1)"},
      {"data FFFFFF+2", "\"FFFFFF+2\" is no range (C000, 3:C000, C000-C0FF "
                        "or C000+100) (line 1)"},
      {"code", "write code ADDRESS or code RANGE (line 1)"},
      {"words C000+3", "a table of words holds two bytes an entry, and "
                       "\"C000+3\" is an odd number of bytes (line 1)"},
      {"split C000+4 C010+2", "the low bytes \"C000+4\" and the high bytes "
                              "\"C010+2\" are not as many (line 1)"},
      {"split C000+4 C010+4 text",
       "\"text\" is no kind of split table (words, pointers, jumps, rts) "
       "(line 1)"},
      {"text C000+4 ebcdic",
       "\"ebcdic\" is no character set (ascii, petscii, screen, apple, "
       "atascii) (line 1)"},
      {"inline C000 0",
       "\"0\" is no count of bytes from 1 to FF, nor zero (line 1)"},
      {"noreturn C000-C010",
       "noreturn takes one address, not the range \"C000-C010\" (line 1)"},
      {"label C000", "write label ADDRESS NAME [; comment] (line 1)"},
      {"window 10000 C000", "\"10000\" is no bank number (line 1)"},
      {"code C000-C00F\n\ndata C008",
       "it says data where line 1 says code (line 3)"},
      {"data C008\ncode C000-C00F",
       "it says code where line 1 says data (line 2)"},
      {"split C000+4 C010+4 jumps\nwords C012+2",
       "it says words where line 1 says split (line 2)"},
      {"bytes C000+10\ndata C004\ntext C00F+4",
       "it says text where line 1 says bytes (line 3)"},
      {"data C000-C0FF\nbytes C010+10\ntext C015",
       "it says text where line 2 says bytes (line 3)"},
      {"label C000 a\nlabel C000 b",
       "it names the place \"b\" where line 1 says label (line 2)"},
      {"window 1 8000\nwindow 1 C000",
       "it places the bank elsewhere where line 1 says window (line 2)"},
  };
  for (const BadCase& bad : cases) {
    std::vector<Hint> hints;
    platform::Problem problem;
    EXPECT_FALSE(read(bad.text, &hints, &problem)) << bad.text;
    EXPECT_EQ(problem.what, "cannot read the hints file \"g.hints\"")
        << bad.text;
    EXPECT_EQ(problem.reason, bad.reason) << bad.text;
  }
}

}  // namespace
