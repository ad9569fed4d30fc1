#include "analysis/flat_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "image/code_data_log.h"

namespace {

// "c" for each byte the run saw run, "." for the others.
std::string ran(const std::vector<uint8_t>& program,
                InstructionSet set = InstructionSet::Documented) {
  BoardRun run =
      run_flat(ByteView{program.data(), static_cast<uint32_t>(program.size())},
               0x1000, {0x1000}, set, 10000);
  std::string seen;
  for (uint8_t bits : run.seen) seen += (bits & kLoggedCode) ? 'c' : '.';
  return seen;
}

}  // namespace

TEST(FlatRun, RunsWhatTheProgramExecutes) {
  const struct {
    const char* what;
    std::vector<uint8_t> program;
    const char* seen;
  } kCases[] = {
      // JSR $E000 (the machine's ROM) returns; JMP * stops the run.
      {"a call outside returns", {0x20, 0x00, 0xE0, 0x4C, 0x03, 0x10, 0xEA},
       "cccccc."},
      // LDA #$10 / PHA / LDA #$07 / PHA / RTS: dispatch to $1008.
      {"RTS to a pushed address",
       {0xA9, 0x10, 0x48, 0xA9, 0x07, 0x48, 0x60, 0xEA, 0xE8, 0x4C, 0x08, 0x10},
       "ccccccc.cccc"},
      // LDA #$0B / STA $0316 / LDA #$10 / STA $0317 / RTS: the handler
      // at $100B (INX / RTI) that it installed runs too.
      {"a vector installed in RAM",
       {0xA9, 0x0B, 0x8D, 0x16, 0x03, 0xA9, 0x10, 0x8D, 0x17, 0x03, 0x60,
        0xE8, 0x40},
       "ccccccccccccc"},
      // The same with the low byte read from the program: a pointer, not
      // a vector it installed.
      {"a word copied from the program",
       {0xAD, 0x0E, 0x10, 0x8D, 0x16, 0x03, 0xA9, 0x10, 0x8D, 0x17, 0x03, 0x60,
        0xE8, 0x40, 0x0C},
       "cccccccccccc..."},
      // RTS with nothing pushed ends the start; what ran stands.
      {"a return past the entry", {0xE8, 0x60, 0xE8}, "cc."},
      // BRK with its handler in RAM that no one wrote: taken back.
      {"astray", {0xE8, 0x02}, ".."},
      // JSR clear / JMP *; clear: STA ($00),Y over $0100-$01FF / RTS:
      // the clear cannot wipe the return address.
      {"a clear over the stack",
       {0x20, 0x06, 0x10, 0x4C, 0x03, 0x10, 0xA9, 0x01, 0x85, 0x01, 0xA9,
        0x00, 0xA8, 0x91, 0x00, 0xC8, 0xD0, 0xFB, 0x60, 0xEA},
       "ccccccccccccccccccc."},
  };
  for (const auto& each : kCases) {
    EXPECT_EQ(ran(each.program), each.seen) << each.what;
  }
}

TEST(FlatRun, RunsThe65C02) {
  // BRA +1 over a byte, STZ $10, JMP *.
  EXPECT_EQ(ran({0x80, 0x01, 0xFF, 0x64, 0x10, 0x4C, 0x05, 0x10},
                InstructionSet::Cmos65C02),
            "cc.ccccc");
  // The same bytes on the NMOS 6502: $80 is undefined, nothing stands.
  EXPECT_EQ(ran({0x80, 0x01, 0xFF, 0x64, 0x10, 0x4C, 0x05, 0x10}),
            "........");
}
