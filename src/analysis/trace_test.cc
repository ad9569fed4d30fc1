#include "analysis/trace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "image/code_data_log.h"

namespace {

// The role of every byte as one letter: o opcode, . operand, d data,
// - unknown.
std::string roles_of(const std::vector<uint8_t>& bytes, uint32_t org,
                     const std::vector<uint32_t>& entries,
                     const std::vector<uint8_t>& log = {},
                     InstructionSet set = InstructionSet::Documented) {
  Segment segment = map_range(0, static_cast<uint32_t>(bytes.size()), org)
                        .segments[0];
  TraceInput input;
  input.entries = entries;
  input.labels = true;
  input.log = log.empty() ? nullptr : log.data();
  input.set = set;
  Analysis analysis =
      trace(ByteView{bytes.data(), static_cast<uint32_t>(bytes.size())},
            segment, input);
  std::string roles;
  for (uint32_t i = 0; i < analysis.span(); ++i) {
    roles += "-o.d"[static_cast<int>(analysis.role_at(i))];
  }
  return roles;
}

}  // namespace

TEST(Trace, TellsCodeFromData) {
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
    std::vector<uint32_t> entries;
    const char* roles;
  } cases[] = {
      {"first byte, data after RTS",
       {0xA9, 0x01, 0x60, 0x02, 0x20, 0x00, 0x80}, {}, "o.o----"},
      {"both ways of a branch",
       {0xD0, 0x01, 0x60, 0x60}, {}, "o.oo"},
      {"CLC / BCC: the fall-through is not code",
       {0x18, 0x90, 0x02, 0x20, 0x10, 0x60}, {}, "oo.--o"},
      {"LDA #0 / BEQ likewise, and a BNE never taken",
       {0xA9, 0x00, 0xD0, 0x01, 0xF0, 0x01, 0xFF, 0x60}, {}, "o.o.o.-o"},
      {"a run into an undefined opcode is no code",
       {0x4C, 0x05, 0x80, 0x60, 0x60, 0xA9, 0x01, 0x02}, {}, "o..-----"},
      {"a jump into an instruction's middle is no code",
       {0xAD, 0x4C, 0x01, 0x4C, 0x01, 0x80}, {}, "o..o.."},
      {"JSR: the routine, and the code after the call",
       {0x20, 0x04, 0x80, 0x60, 0xE8, 0x60}, {}, "o..ooo"},
      {"ENTRY adds an entry point; one outside the range adds none",
       {0x60, 0xE8, 0x60}, {0x8001, 0x9000}, "ooo"},
      {"three JMPs in a row that nothing reached, each to code",
       {0x60, 0x4C, 0x0A, 0x80, 0x4C, 0x0C, 0x80, 0x4C, 0x0E, 0x80, 0xE8,
        0x60, 0xC8, 0x60, 0xCA, 0x60},
       {}, "oo..o..o..oooooo"},
      {"two are no block",
       {0x60, 0x4C, 0x07, 0x80, 0x4C, 0x09, 0x80, 0xE8, 0x60, 0xC8, 0x60},
       {}, "o----------"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(roles_of(c.bytes, 0x8000, c.entries), c.roles) << c.name;
  }
}

// JMP (ptr) through a table of words and through split tables, and RTS
// dispatch: the tables are data, their entries code.
TEST(Trace, FollowsDispatchTables) {
  const std::vector<uint8_t> words = {
      0xBD, 0x0D, 0x80,        // 8000 LDA $800D,X
      0x85, 0x10,              // 8003 STA $10
      0xBD, 0x0E, 0x80,        // 8005 LDA $800E,X
      0x85, 0x11,              // 8008 STA $11
      0x6C, 0x10, 0x00,        // 800A JMP ($0010)
      0x11, 0x80, 0x13, 0x80,  // 800D the table: 8011, 8013
      0xE8, 0x60, 0xC8, 0x60,  // 8011 INX / RTS, 8013 INY / RTS
      0xFF, 0xFF,
  };
  EXPECT_EQ(roles_of(words, 0x8000, {}), "o..o.o..o.o..ddddoooo--");

  const std::vector<uint8_t> rts = {
      0xBD, 0x0C, 0x80,  // LDA $800C,X  (high bytes)
      0x48,              // PHA
      0xBD, 0x0A, 0x80,  // LDA $800A,X  (low bytes)
      0x48,              // PHA
      0x60,              // RTS
      0xFF,              // padding
      0x0D, 0x0F,        // low bytes of 800E - 1 and 8010 - 1
      0x80, 0x80,        // high bytes
      0xE8, 0x60, 0xC8, 0x60,
  };
  EXPECT_EQ(roles_of(rts, 0x8000, {}), "o..oo..oo-ddddoooo");

  // Rows of five bytes (handler - 1, help text, key): the row's length is
  // the one under which the most handlers lead to code.
  const std::vector<uint8_t> rows = {
      0xBD, 0x0A, 0x80, 0x48,        // LDA $800A,X / PHA
      0xBD, 0x09, 0x80, 0x48, 0x60,  // LDA $8009,X / PHA / RTS
      0x17, 0x80, 0x1E, 0x80, 0x41,  // 8018 - 1, text, 'A'
      0x19, 0x80, 0x1E, 0x80, 0x42,  // 801A - 1, text, 'B'
      0x1B, 0x80, 0x1E, 0x80, 0x43,  // 801C - 1, text, 'C'
      0xE8, 0x60, 0xC8, 0x60, 0xCA, 0x60,
      0x41, 0x42, 0x00,              // the text
  };
  EXPECT_EQ(roles_of(rows, 0x8000, {}),
            "o..oo..oodd---dd---dd---oooooo---");
}

// A routine that reads a string after its call and returns past it: the
// string is data, the code after it code.
TEST(Trace, InlineDataAfterJsr) {
  const std::vector<uint8_t> program = {
      0x20, 0x0A, 0x80,        // 8000 JSR print
      0x48, 0x49, 0x00,        // 8003 "HI", 0
      0xE8,                    // 8006 INX
      0x4C, 0x06, 0x80,        // 8007 JMP 8006
      0x68, 0x85, 0x10,        // 800A PLA / STA $10
      0x68, 0x85, 0x11,        // 800D PLA / STA $11
      0xA0, 0x00,              // 8010 LDY #0
      0xC8,                    // 8012 INY
      0xB1, 0x10,              // 8013 LDA ($10),Y
      0xD0, 0xFB,              // 8015 BNE 8012
      0x98, 0x18, 0x65, 0x10,  // 8017 TYA / CLC / ADC $10
      0x85, 0x10,              // 801B STA $10
      0xA5, 0x11, 0x69, 0x00,  // 801D LDA $11 / ADC #0
      0x48, 0xA5, 0x10, 0x48,  // 8021 PHA / LDA $10 / PHA
      0x60,                    // 8025 RTS
  };
  EXPECT_EQ(roles_of(program, 0x8000, {}),
            "o..dddoo..oo.oo.o.oo.o.ooo.o.o.o.oo.oo");
}

// A log is the truth: each stretch of logged code decodes in a row, also
// where only a pointer in RAM leads (JMP ($00C0)); logged data is data.
TEST(Trace, LoggedCodeIsCode) {
  const uint8_t C = kLoggedCode, D = kLoggedData;
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
    std::vector<uint8_t> log;
    const char* roles;
  } cases[] = {
      {"code after JMP (ptr) in one stretch",
       {0x6C, 0xC0, 0x00, 0xE8, 0x60}, {C, C, C, C, C}, "o..oo"},
      {"two stretches, data between",
       {0x6C, 0xC0, 0x00, 0x01, 0xCA, 0x60}, {C, C, C, D, C, C}, "o..doo"},
      {"a stretch cut inside an instruction stays as it was",
       {0x6C, 0xC0, 0x00, 0xAD, 0x00}, {C, C, C, C, 0}, "o..--"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(roles_of(c.bytes, 0x8000, {}, c.log), c.roles) << c.name;
  }
}

// R6502X: routines that use the unofficial opcodes are code, and the
// small emulator runs them to see where a call comes back.
TEST(Trace, FollowsUnofficialOpcodes) {
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* documented;
    const char* unofficial;
  } cases[] = {
      {"LAX and DCP in a routine",
       {0x20, 0x04, 0x80, 0x60, 0xA7, 0x10, 0xC7, 0x11, 0x60},
       "o..o-----", "o..oo.o.o"},
      {"DCP sets Z: the BEQ after it may fall through",
       {0xA9, 0x00, 0xC7, 0x10, 0xF0, 0x01, 0xE8, 0x60},
       "--------", "o.o.o.oo"},
      {"a routine whose ISC skips the byte after its call",
       {0x20, 0x05, 0x80, 0x01, 0x60, 0xBA, 0xFF, 0x01, 0x01, 0x60},
       "o..-------", "o..dooo..o"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(roles_of(c.bytes, 0x8000, {}), c.documented) << c.name;
    EXPECT_EQ(roles_of(c.bytes, 0x8000, {}, {}, InstructionSet::WithUnofficial),
              c.unofficial)
        << c.name;
  }
}
