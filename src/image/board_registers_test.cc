#include "image/board_registers.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The 8 KiB banks the model shows at $8000, $A000, $C000 and $E000.
std::vector<int32_t> shown(const BoardRegisters& registers) {
  return {registers.bank_at(4), registers.bank_at(5), registers.bank_at(6),
          registers.bank_at(7)};
}

}  // namespace

// Which windows a write decides, whatever the other registers hold.
TEST(BoardRegisters, AWriteDecidesOnlyTheWindowsItsRegisterFeeds) {
  BoardRegisters mmc3(*find_board(4), 0x10000);
  EXPECT_EQ(mmc3.write(0x8000, 0x00), 0x40);  // the second last at $C000
  EXPECT_EQ(mmc3.write(0x8001, 5), 0);        // a CHR bank
  EXPECT_EQ(mmc3.write(0x8000, 0x47), 0x10);  // the second last at $8000
  EXPECT_EQ(mmc3.write(0x8001, 2), 0x20);     // R7 at $A000
  EXPECT_EQ(mmc3.write(0x8000, 0x46), 0x10);
  EXPECT_EQ(mmc3.write(0x8001, 1), 0x40);     // R6 at $C000
  EXPECT_EQ(shown(mmc3), (std::vector<int32_t>{6, 2, 1, 7}));
  EXPECT_EQ(mmc3.write(0x6000, 3), 0);        // work RAM
  EXPECT_FALSE(mmc3.irq_enabled());
  mmc3.write(0xE001, 0);
  EXPECT_TRUE(mmc3.irq_enabled());

  BoardRegisters mmc1(*find_board(1), 0x20000);
  EXPECT_EQ(mmc1.write(0xE000, 1), 0);  // bank 1, low bit first
  for (int bit = 1; bit < 4; ++bit) EXPECT_EQ(mmc1.write(0xE000, 0), 0);
  EXPECT_EQ(mmc1.write(0xE000, 0), 0x30);  // at $8000 in mode 3
  EXPECT_EQ(shown(mmc1), (std::vector<int32_t>{2, 3, 14, 15}));
  EXPECT_EQ(mmc1.write(0x8000, 0x80), 0xC0);  // a reset fixes the last
}

// FME-7's command 8 shows ROM at $6000, or with bit 6 its RAM.
TEST(BoardRegisters, Fme7ShowsRomOrRamAt6000) {
  BoardRegisters fme7(*find_board(69), 0x10000);
  EXPECT_EQ(fme7.bank_at(3), -1);
  fme7.write(0x8000, 8);
  EXPECT_EQ(fme7.write(0xA000, 3), 0x08);
  EXPECT_EQ(fme7.bank_at(3), 3);
  fme7.write(0xA000, 0x43);
  EXPECT_EQ(fme7.bank_at(3), -1);
}

// 48 KiB without bank switching shows whole from $4000.
TEST(BoardRegisters, NromOf48KiBShowsFrom4000) {
  BoardRegisters nrom(*find_board(0), 0xC000);
  for (int window = 0; window < 8; ++window) {
    EXPECT_EQ(nrom.bank_at(window), window < 2 ? -1 : window - 2) << window;
  }
}
