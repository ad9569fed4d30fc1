// Every JSR, JMP and branch target the trace names stands on code.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "analysis/trace.h"
#include "image/code_data_log.h"

namespace {

Analysis traced(const std::vector<uint8_t>& bytes,
                const std::vector<uint8_t>& log = {}) {
  Segment segment =
      map_range(0, static_cast<uint32_t>(bytes.size()), 0x8000).segments[0];
  TraceInput input;
  input.labels = true;
  input.log = log.empty() ? nullptr : log.data();
  return trace(ByteView{bytes.data(), static_cast<uint32_t>(bytes.size())},
               segment, input);
}

// o opcode, . operand, d data, - unknown.
std::string roles_of(const Analysis& analysis) {
  std::string roles;
  for (uint32_t i = 0; i < analysis.span(); ++i) {
    roles += "-o.d"[static_cast<int>(analysis.role_at(i))];
  }
  return roles;
}

}  // namespace

TEST(TraceTargets, BranchNotTakenHereIsCodeWhereTheLoopSetsItsFlag) {
  const std::vector<uint8_t> loop = {
      0x38,        // 8000 SEC
      0xA9, 0x01,  // 8001 LDA #1
      0x90, 0x03,  // 8003 BCC 8008: taken once CLC has run
      0x18,        // 8005 CLC
      0x90, 0xF9,  // 8006 BCC 8001
      0xE8, 0x60,  // 8008 INX / RTS
  };
  Analysis analysis = traced(loop);
  EXPECT_EQ(roles_of(analysis), "oo.o.oo.oo");
  EXPECT_EQ(analysis.labels_at(8), kBranchLabel);
}

TEST(TraceTargets, BranchNotTakenIntoNoCodeIsNotNamed) {
  const std::vector<uint8_t> bytes = {
      0xA9, 0x01,  // 8000 LDA #1
      0xF0, 0x01,  // 8002 BEQ 8005: never
      0x60,        // 8004 RTS
      0x02,        // 8005 no instruction
  };
  Analysis analysis = traced(bytes);
  EXPECT_EQ(roles_of(analysis), "o.o.o-");
  EXPECT_EQ(analysis.labels_at(5), 0);
}

TEST(TraceTargets, WeakRunIntoAnUndefinedOpcodeIsNoCode) {
  const std::vector<uint8_t> bytes = {
      0xA5, 0x10,  // 8000 LDA $10
      0xF0, 0x01,  // 8002 BEQ 8005
      0x60,        // 8004 RTS
      0xA6, 0x11,  // 8005 LDX $11: a guess
      0x90, 0x01,  // 8007 BCC 800A
      0x60,        // 8009 RTS
      0x02,        // 800A no instruction
  };
  EXPECT_EQ(roles_of(traced(bytes)), "o.o.o------");
}

// A return the small emulator took with a stack the routine's callee
// pulled too far says nothing of where the call goes on: after it.
TEST(TraceTargets, CallReturningElsewhereUntouchedReturnsHere) {
  std::vector<uint8_t> bytes(0x84, 0xFF);
  const std::vector<uint8_t> code = {
      0x20, 0x07, 0x80,  // 8000 JSR 8007
      0xE8, 0x60,        // 8003 INX / RTS
      0x60, 0xEA,        // 8005 where the emulation ends up
      0xA9, 0x05, 0x85, 0x10, 0xA9, 0x80, 0x85, 0x11,  // 8007 ($10) = 8005
      0xA9, 0x80, 0x8D, 0xFE, 0x01,  // 800F LDA #$80 / STA $01FE
      0x20, 0x18, 0x80, 0x60,        // 8014 JSR 8018 / RTS
      0x68, 0x68, 0x68, 0x60,        // 8018 PLA / PLA / PLA / RTS
  };
  std::copy(code.begin(), code.end(), bytes.begin());
  bytes[0x81] = 0x6C;  // 8081 JMP ($0010)
  bytes[0x82] = 0x10;
  bytes[0x83] = 0x00;
  EXPECT_EQ(roles_of(traced(bytes)).substr(0, 5), "o..oo");
}

// Bytes a routine would take as its inline argument are code where a run
// saw them run.
TEST(TraceTargets, InlineBytesThatRanAreCode) {
  const uint8_t C = kLoggedCode;
  const std::vector<uint8_t> bytes = {
      0x20, 0x06, 0x80,        // 8000 JSR 8006
      0xE8, 0xC8, 0x60,        // 8003 INX / INY / RTS
      0x68, 0x18, 0x69, 0x02,  // 8006 PLA / CLC / ADC #2
      0xAA, 0x68, 0x69, 0x00,  // 800A TAX / PLA / ADC #0
      0x48, 0x8A, 0x48, 0x60,  // 800E PHA / TXA / PHA / RTS
  };
  std::vector<uint8_t> log(bytes.size(), 0);
  for (int i = 0; i < 6; ++i) log[i] = C;
  EXPECT_EQ(roles_of(traced(bytes, log)).substr(0, 6), "o..ooo");
  EXPECT_EQ(roles_of(traced(bytes)).substr(0, 6), "o..ddo");
}

// LDA #1 / STA $FFF0 selects bank 1 of an AxROM board: the JMP after the
// branch leaves for that bank.
TEST(TraceTargets, StoresBeforeABranchSelectTheBankAfterIt) {
  std::vector<uint8_t> prg(0x10000, 0xFF);
  const std::vector<uint8_t> code = {
      0xA9, 0x01,              // 8000 LDA #1
      0x8D, 0xF0, 0xFF,        // 8002 STA $FFF0
      0xAD, 0xF1, 0xFF,        // 8005 LDA $FFF1
      0xF0, 0x03,              // 8008 BEQ 800D
      0x4C, 0x00, 0x90,        // 800A JMP $9000, in bank 1
      0x60,                    // 800D RTS
  };
  std::copy(code.begin(), code.end(), prg.begin());
  prg[0x7FFC] = 0x00;
  prg[0x7FFD] = 0x80;
  Segment bank0;
  bank0.size = 0x8000;
  bank0.address = 0x8000;
  bank0.content = Segment::PrgBank;
  bank0.switched = true;
  TraceInput input;
  input.labels = true;
  input.mapper = 7;
  input.prg_size = 0x10000;
  std::vector<Departure> leaving;
  trace(ByteView{prg.data(), static_cast<uint32_t>(prg.size())}, bank0, input,
        &leaving);
  bool to_bank1 = false;
  for (const Departure& departure : leaving) {
    to_bank1 = to_bank1 || (departure.address == 0x9000 && departure.bank == 1);
  }
  EXPECT_TRUE(to_bank1);
}

// Code that writes a JMP's operand with immediates, then calls it (in A,
// or in A and X): the JMP's own operand names nothing, and the written
// target is code.
TEST(TraceTargets, JumpWhoseOperandCodeWritesGoesWhereTheCodeSays) {
  const struct {
    const char* name;
    std::vector<uint8_t> writes;  // 10 bytes from 8000
  } cases[] = {
      {"LDA / STA, twice",
       {0xA9, 0x11, 0x8D, 0x0F, 0x80, 0xA9, 0x80, 0x8D, 0x10, 0x80}},
      {"LDA / LDX / STA / STX",
       {0xA9, 0x11, 0xA2, 0x80, 0x8D, 0x0F, 0x80, 0x8E, 0x10, 0x80}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> bytes = c.writes;  // the target: 8011
    bytes.insert(bytes.end(), {
                                  0x20, 0x0E, 0x80,  // 800A JSR 800E
                                  0x60,              // 800D RTS
                                  0x4C, 0x0A, 0x80,  // 800E JMP, as held
                                  0xE8, 0x60,        // 8011 INX / RTS
                              });
    Analysis analysis = traced(bytes);
    EXPECT_EQ(roles_of(analysis).substr(10), "o..oo..oo");
    EXPECT_EQ(analysis.labels_at(0x11), kJumpLabel);
    EXPECT_EQ(analysis.labels_at(0x0A), 0);  // what the file holds
    ASSERT_TRUE(analysis.noted(0x0E));
    EXPECT_EQ(analysis.note_at(0x0E).kind, AddressNote::Patched);
  }
}

// Without the stores, the same JMP goes where its bytes say.
TEST(TraceTargets, JumpNobodyWritesKeepsItsLabel) {
  const std::vector<uint8_t> bytes = {
      0x20, 0x04, 0x80,  // 8000 JSR 8004
      0x60,              // 8003 RTS
      0x4C, 0x07, 0x80,  // 8004 JMP 8007
      0x60,              // 8007 RTS
  };
  Analysis analysis = traced(bytes);
  EXPECT_EQ(analysis.labels_at(7), kJumpLabel);
  EXPECT_FALSE(analysis.noted(4));
}
