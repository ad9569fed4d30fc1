#include "cpu/nes_board.h"

#include <gtest/gtest.h>

#include <vector>

TEST(NesBoard, RamIsMirroredAndPortsNeverRepeatForLong) {
  std::vector<uint8_t> prg(0x4000);
  NesBoard board(ByteView{prg.data(), 0x4000}, 0);
  board.write(0x0012, 0x5A);
  EXPECT_EQ(board.read(0x1812), 0x5A);
  EXPECT_EQ(board.prg_offset(0x6000), -1);
  board.write(0x6000, 0x77);
  EXPECT_EQ(board.read(0x6000), 0x77);
  // A loop waiting on a status bit sees it change within a few reads.
  bool set = false, clear = false;
  for (int i = 0; i < 16; ++i) {
    uint8_t status = board.read(0x2002);
    set = set || (status & 0x80);
    clear = clear || !(status & 0x80);
  }
  EXPECT_TRUE(set && clear);
}
