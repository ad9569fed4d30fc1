#include "analysis/board_run.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "image/code_data_log.h"

namespace {

// A 16 KiB NROM PRG at $8000 (mirrored at $C000) holding `code` from
// $8000, with NMI and RESET pointing where they are given.
std::vector<uint8_t> nrom(const std::vector<uint8_t>& code,
                          uint16_t nmi = 0x8000) {
  std::vector<uint8_t> prg(0x4000, 0xFF);
  std::copy(code.begin(), code.end(), prg.begin());
  const uint8_t vectors[] = {static_cast<uint8_t>(nmi),
                             static_cast<uint8_t>(nmi >> 8), 0x00, 0x80,
                             0x00, 0x80};
  std::copy(vectors, vectors + 6, prg.end() - 6);
  return prg;
}

BoardRun run(const std::vector<uint8_t>& prg, uint64_t budget = 20000) {
  return run_board(ByteView{prg.data(), static_cast<uint32_t>(prg.size())}, 0,
                   budget);
}

}  // namespace

TEST(BoardRun, FollowsAPointerStoredInRam) {
  std::vector<uint8_t> prg = nrom({
      0xA9, 0x0D, 0x85, 0x10,  // LDA #<target / STA $10
      0xA9, 0x80, 0x85, 0x11,  // LDA #>target / STA $11
      0x6C, 0x10, 0x00,        // JMP ($0010)
      0xFF, 0xFF,
      0xE6, 0x20,              // $800D: INC $20
      0x4C, 0x0D, 0x80,        // JMP $800D
  });
  BoardRun result = run(prg);
  ASSERT_TRUE(result.ran);
  EXPECT_EQ(result.seen[0x0D], kLoggedCode | kLoggedEntry | kRanJumpTarget);
  EXPECT_EQ(result.seen[0x0E], kLoggedCode);
  EXPECT_EQ(result.seen[0x0B], 0);  // never run, never read
  EXPECT_EQ(result.window[0x0D], 1 << 4);  // ran at $8000
  EXPECT_EQ(result.seen[0x3FFC], kLoggedData);  // the reset vector
  EXPECT_FALSE(result.unofficial);
  // The pointer was made of the two immediates at $8000 and $8004.
  EXPECT_EQ(result.pointers.immediates,
            (std::set<std::pair<uint32_t, uint32_t>>{{0, 4}}));
}

TEST(BoardRun, TakesBackARunThatGoesAstray) {
  std::vector<uint8_t> prg = nrom({
      0xA9, 0x0B, 0x85, 0x10,  // LDA #<junk / STA $10
      0xA9, 0x80, 0x85, 0x11,  // LDA #>junk / STA $11
      0x6C, 0x10, 0x00,        // JMP ($0010)
      0xEA, 0xA7, 0x10,        // $800B: NOP / LAX $10
      0xA9, 0x00, 0x85, 0x20,  // LDA #$00 / STA $20
      0xA9, 0x81, 0x85, 0x21,  // LDA #$81 / STA $21
      0xB1, 0x20, 0x02,        // LDA ($20),Y / a halting opcode
  });
  BoardRun result = run(prg);
  EXPECT_NE(result.seen[0x08] & kLoggedEntry, 0);  // up to the jump stands
  EXPECT_EQ(result.seen[0x0B], 0);
  EXPECT_EQ(result.seen[0x0C], 0);
  EXPECT_FALSE(result.unofficial);  // the LAX ran only astray
  // The pointer read astray is taken back; the jump's stands.
  EXPECT_EQ(result.pointers.immediates,
            (std::set<std::pair<uint32_t, uint32_t>>{{0, 4}}));
}

TEST(BoardRun, EndsWaitingFramesAndRunsTheNmi) {
  std::vector<uint8_t> prg = nrom(
      {
          0xA9, 0x80, 0x8D, 0x00, 0x20,  // LDA #$80 / STA PPUCTRL
          0x4C, 0x05, 0x80,              // $8005: JMP $8005
          0xA7, 0x20,                    // $8008: NMI: LAX $20
          0xE6, 0x20,                    // INC $20
          0x40,                          // RTI
      },
      0x8008);
  BoardRun result = run(prg, 5000);
  EXPECT_EQ(result.seen[0x08] & kLoggedEntry, kLoggedEntry);
  EXPECT_EQ(result.seen[0x0C] & kLoggedEntry, kLoggedEntry);
  EXPECT_TRUE(result.unofficial);
  EXPECT_EQ(result.unofficial_at, 0x8008);
}

TEST(BoardRun, MarksAnInstructionInTheBankItRanFrom) {
  // UxROM: bank 0 at $8000 switches bank 1 in under itself.
  std::vector<uint8_t> prg(3 * 0x4000, 0xFF);
  const uint8_t bank0[] = {0xA9, 0x01, 0x8D, 0x00, 0x80};  // LDA #1 / STA $8000
  const uint8_t bank1[] = {0x4C, 0x05, 0x80};              // $8005: JMP $8005
  const uint8_t fixed[] = {0x4C, 0x00, 0x80};              // $C000: JMP $8000
  std::copy(bank0, bank0 + 5, prg.begin());
  std::copy(bank1, bank1 + 3, prg.begin() + 0x4005);
  std::copy(fixed, fixed + 3, prg.begin() + 0x8000);
  const uint8_t vectors[] = {0x00, 0xC0, 0x00, 0xC0, 0x00, 0xC0};
  std::copy(vectors, vectors + 6, prg.end() - 6);
  BoardRun result =
      run_board(ByteView{prg.data(), static_cast<uint32_t>(prg.size())}, 2,
                1000);
  EXPECT_NE(result.seen[0x0002] & kLoggedEntry, 0);  // the STA, in bank 0
  EXPECT_EQ(result.seen[0x4002], 0);
  EXPECT_NE(result.seen[0x4005] & kLoggedEntry, 0);  // then bank 1 runs
}

TEST(BoardRun, RunsNoMapperItDoesNotKnow) {
  std::vector<uint8_t> prg = nrom({0x4C, 0x00, 0x80});
  EXPECT_FALSE(
      run_board(ByteView{prg.data(), static_cast<uint32_t>(prg.size())}, 28,
                1000)
          .ran);
}

TEST(BoardRun, AScanlineIrqComesWhileTheProgramWaits) {
  // MMC3: the last 8 KiB at $E000 sets an IRQ 32 lines down and waits.
  std::vector<uint8_t> prg(0x8000, 0xFF);
  const uint8_t code[] = {
      0xA9, 0x40, 0x8D, 0x17, 0x40,  // LDA #$40 / STA $4017: no frame IRQ
      0xA9, 0x18, 0x8D, 0x01, 0x20,  // LDA #$18 / STA PPUMASK
      0xA9, 0x20, 0x8D, 0x00, 0xC0,  // LDA #$20 / STA $C000
      0x8D, 0x01, 0xC0,              // STA $C001
      0x8D, 0x01, 0xE0,              // STA $E001
      0x58,                          // CLI
      0x4C, 0x16, 0xE0,              // $E016: JMP $E016
      0x8D, 0x00, 0xE0,              // $E019: IRQ: STA $E000
      0xE6, 0x20,                    // INC $20
      0x40,                          // RTI
  };
  std::copy(code, code + sizeof code, prg.begin() + 0x6000);
  const uint8_t vectors[] = {0x16, 0xE0, 0x00, 0xE0, 0x19, 0xE0};
  std::copy(vectors, vectors + 6, prg.end() - 6);
  BoardRun result =
      run_board(ByteView{prg.data(), static_cast<uint32_t>(prg.size())}, 4,
                1000);
  EXPECT_NE(result.seen[0x6019] & kLoggedEntry, 0);
}
