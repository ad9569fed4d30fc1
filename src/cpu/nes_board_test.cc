#include "cpu/nes_board.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A board of `mapper` over 32 KiB of PRG, its first frame begun.
class TestBoard {
 public:
  explicit TestBoard(uint32_t mapper) : prg_(0x8000), board_(view(), mapper) {
    board_.frame().start_frame();
  }
  NesBoard& operator*() { return board_; }
  NesBoard* operator->() { return &board_; }
  // Time runs to the start of line `line` of the frame (0: vertical blank).
  void run_to_line(uint32_t line) {
    while (board_.frame().line() < line) board_.frame().tick(1);
  }

 private:
  ByteView view() { return ByteView{prg_.data(), 0x8000}; }
  std::vector<uint8_t> prg_;
  NesBoard board_;
};

}  // namespace

TEST(NesBoard, RamIsMirroredAndUnusedAddressesAnswerOpenBus) {
  TestBoard board(0);
  board->write(0x0012, 0x5A);
  EXPECT_EQ(board->read(0x1812), 0x5A);
  EXPECT_EQ(board->prg_offset(0x6000), -1);
  board->write(0x6000, 0x77);
  EXPECT_EQ(board->read(0x6000), 0x77);
  EXPECT_EQ(board->read(0x4000), 0x40);
  EXPECT_EQ(board->read(0x5123), 0x51);
}

TEST(NesBoard, VerticalBlankFlagIsSetEachFrameAndClearedByItsRead) {
  TestBoard board(0);
  EXPECT_EQ(board->read(0x2002) & 0x80, 0x80);
  EXPECT_EQ(board->read(0x2002) & 0x80, 0);  // the read cleared it
  board->frame().start_frame();
  board.run_to_line(21);  // the blank is over, unread
  EXPECT_EQ(board->read(0x2002) & 0x80, 0);
}

TEST(NesBoard, SpriteZeroHitsOnTheLineBelowItsY) {
  TestBoard board(0);
  board->write(0x0200, 40);    // sprite 0's Y
  board->write(0x4014, 0x02);  // DMA from $0200
  board->write(0x2001, 0x18);  // background and sprites shown
  board.run_to_line(21 + 40);
  EXPECT_EQ(board->read(0x2002) & 0x40, 0);
  board.run_to_line(21 + 41 + 1);
  EXPECT_EQ(board->read(0x2002) & 0x40, 0x40);
}

// The bits controller 1 reports after a strobe.
uint8_t buttons(NesBoard& board) {
  board.write(0x4016, 1);
  board.write(0x4016, 0);
  uint8_t held = 0;
  for (int i = 0; i < 8; ++i) {
    uint8_t bit = board.read(0x4016);
    EXPECT_EQ(bit & 0xFE, 0x40);
    held = static_cast<uint8_t>(held | (bit & 1) << i);
  }
  EXPECT_EQ(board.read(0x4016), 0x41);  // then ones
  return held;
}

TEST(NesBoard, APlayerPressesStartAfterTheTitleAndHoldsButtons) {
  TestBoard board(0);
  EXPECT_EQ(buttons(*board), 0);  // agrees read after read
  EXPECT_EQ(buttons(*board), 0);
  for (int frame = 1; frame < 180; ++frame) board->frame().start_frame();
  EXPECT_EQ(buttons(*board), 0);
  board->frame().start_frame();  // frame 180
  EXPECT_EQ(buttons(*board), kButtonStart);
  for (int frame = 181; frame < 188; ++frame) board->frame().start_frame();
  uint8_t held = buttons(*board);
  EXPECT_EQ(held & kButtonStart, 0);
  board->frame().start_frame();  // 188: held as they were
  EXPECT_EQ(buttons(*board), held);
}

TEST(NesBoard, ApuFrameIrqUntilInhibitedOrAcknowledged) {
  TestBoard board(0);
  board.run_to_line(241);
  EXPECT_TRUE(board->frame().irq_line());
  EXPECT_EQ(board->read(0x4015) & 0x40, 0x40);  // the read acknowledges
  EXPECT_FALSE(board->frame().irq_line());
  board->write(0x4017, 0x40);
  board->frame().start_frame();
  board.run_to_line(250);
  EXPECT_FALSE(board->frame().irq_line());
}

TEST(NesBoard, DmcIrqWhenTheSampleEnds) {
  TestBoard board(0);
  board->write(0x4017, 0x40);
  board->write(0x4010, 0x8F);  // IRQ, fastest rate
  board->write(0x4013, 0x00);  // 1 byte
  board->write(0x4015, 0x10);
  EXPECT_EQ(board->read(0x4015) & 0x10, 0x10);
  EXPECT_TRUE(board->frame().skip_to_irq());
  EXPECT_EQ(board->read(0x4015) & 0x90, 0x80);
}

TEST(NesBoard, Mmc3CountsRenderedLinesToItsIrq) {
  TestBoard board(4);
  board->write(0xC000, 9);  // IRQ after 10 lines
  board->write(0xC001, 0);
  board->write(0xE001, 0);
  board->write(0x4017, 0x40);
  EXPECT_FALSE(board->frame().skip_to_irq());  // rendering off: no count
  board->frame().start_frame();
  board->write(0x2001, 0x08);
  board.run_to_line(21 + 7);
  EXPECT_FALSE(board->frame().irq_line());
  EXPECT_TRUE(board->frame().skip_to_irq());
  board->write(0xE000, 0);  // acknowledged
  EXPECT_FALSE(board->frame().irq_line());
}

TEST(NesBoard, Mmc5MultipliesAndReportsItsScanlineIrq) {
  TestBoard board(5);
  board->write(0x5205, 7);
  board->write(0x5206, 40);
  EXPECT_EQ(board->read(0x5205), 280 & 0xFF);
  EXPECT_EQ(board->read(0x5206), 280 >> 8);
  board->write(0x5C10, 0x33);  // its own RAM
  EXPECT_EQ(board->read(0x5C10), 0x33);
  board->write(0x4017, 0x40);
  board->write(0x5203, 100);
  board->write(0x5204, 0x80);
  board->write(0x2001, 0x18);
  EXPECT_TRUE(board->frame().skip_to_irq());
  EXPECT_EQ(board->read(0x5204), 0xC0);  // pending, in frame
  EXPECT_EQ(board->read(0x5204), 0x40);
}
