/*
 * Checks reads_as_text against strings with known verdicts, and read_through_index on a small
 * segment whose traced code reads a table through an index.
 */
#include "analysis/data_shapes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

TEST(ReadsAsText, TakesWordsAndLeavesSamplesAndTables) {
  const struct {
    const char* bytes;
    bool text;
  } kCases[] = {
      {"SAVEDATA", true},
      {"Passed", true},
      {"0#SHA magic = $", true},
      {"p#  $4016 Double-Read like NES  ", true},
      {"SCORE 000000", true},
      {"MISSISSIPPI", true},
      {"HELLO", true},
      {"UUUU", false},                         // a sample of $55
      {"ZUUUUUUUUUUUUUUUUUUUUUUUUUU", false},  // and one that starts apart
      {"TUUUU", false},
      {"`hhhhL8", false},  // RTS, PLA four times, JMP
      {" 0@P`p", false},   // $00, $10, $20 ... as characters
      {"~vpic^XSOJFB>:741.", false},  // a table of periods
      {"@||`f<~f`f", false},          // tiles
      {"2061", true},  // SYS 2061
      {"22409   70249", true},
      {"* no *", true},
      {"0000", false},
      {"0123", false},
  };
  // Lengths come from strlen, so the terminating zero is never judged.
  for (const auto& c : kCases) {
    EXPECT_EQ(reads_as_text(reinterpret_cast<const uint8_t*>(c.bytes),
                            static_cast<uint32_t>(std::strlen(c.bytes))),
              c.text)
        << c.bytes;
  }
}

// $8000: LDA $8010,X, LDA $8020, RTS, then data; code again at $8040.
TEST(ReadThroughIndex, ReachesFromTheBaseUpToCode) {
  // Zeros fill the span, so only the marked roles, not the byte values, bound the reach.
  std::vector<uint8_t> bytes(0x50, 0);
  const uint8_t code[] = {0xBD, 0x10, 0x80, 0xAD, 0x20, 0x80, 0x60};
  std::memcpy(bytes.data(), code, sizeof code);
  bytes[0x40] = 0x60;
  Segment segment;
  segment.size = static_cast<uint32_t>(bytes.size());
  segment.address = 0x8000;
  Analysis analysis(segment, segment.size);
  analysis.mark_instruction(0, 3);
  // The plain absolute LDA $8020 is not indexed, so $20 becomes no base of its own.
  analysis.mark_instruction(3, 3);
  analysis.mark_instruction(6, 1);
  analysis.mark_instruction(0x40, 1);
  std::vector<bool> held = read_through_index(
      analysis, ByteView{bytes.data(), static_cast<uint32_t>(bytes.size())});
  for (uint32_t at = 0; at < bytes.size(); ++at) {
    // The reach from $10 stops at the RTS marked at $40, before 256 bytes. The code at 0 to 6, the
    // bytes before $10 and those after $40 stay unheld.
    EXPECT_EQ(held[at], at >= 0x10 && at < 0x40) << at;
  }
}

}  // namespace
