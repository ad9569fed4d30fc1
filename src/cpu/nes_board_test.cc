#include "cpu/nes_board.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Write {
  uint16_t address;
  uint8_t value;
};

// MMC1 takes a register's five bits one write at a time, low bit first.
std::vector<Write> mmc1(uint16_t address, uint8_t value) {
  std::vector<Write> writes;
  for (int bit = 0; bit < 5; ++bit) {
    writes.push_back(Write{address, static_cast<uint8_t>(value >> bit & 1)});
  }
  return writes;
}

std::vector<Write> both(std::vector<Write> first,
                        const std::vector<Write>& then) {
  first.insert(first.end(), then.begin(), then.end());
  return first;
}

}  // namespace

// Which 16 KiB or 8 KiB bank each window holds after the program's writes,
// as PRG offsets of $8000, $A000, $C000 and $E000.
TEST(NesBoard, SwitchesBanksAsTheMapperDoes) {
  const struct {
    const char* name;
    uint32_t mapper;
    uint32_t prg_size;
    std::vector<Write> writes;
    int64_t expected[4];
  } kCases[] = {
      {"NROM-128 mirrored", 0, 0x4000, {}, {0, 0x2000, 0, 0x2000}},
      {"UxROM bank 3, last fixed", 2, 0x20000, {{0x8000, 3}},
       {0xC000, 0xE000, 0x1C000, 0x1E000}},
      {"MMC1 at power-on: last fixed", 1, 0x20000, {},
       {0, 0x2000, 0x1C000, 0x1E000}},
      {"MMC1 mode 2: first fixed, bank 5 at $C000", 1, 0x20000,
       both(mmc1(0x8000, 0x08), mmc1(0xE000, 5)),
       {0, 0x2000, 0x14000, 0x16000}},
      {"MMC1 32 KiB: bank 4 with 5", 1, 0x20000,
       both(mmc1(0x8000, 0x00), mmc1(0xE000, 4)),
       {0x10000, 0x12000, 0x14000, 0x16000}},
      {"MMC3 mode 0: R6 at $8000, R7 at $A000", 4, 0x10000,
       {{0x8000, 6}, {0x8001, 3}, {0x8000, 7}, {0x8001, 2}},
       {0x6000, 0x4000, 0xC000, 0xE000}},
      {"MMC3 mode 1: R6 at $C000", 4, 0x10000,
       {{0x8000, 0x46}, {0x8001, 3}},
       {0xC000, 0x2000, 0x6000, 0xE000}},
      {"AxROM 16 KiB, mirrored", 7, 0x4000, {{0x8000, 1}},
       {0, 0x2000, 0, 0x2000}},
      {"GxROM bank 1 from bits 4-5", 66, 0x10000, {{0x8000, 0x10}},
       {0x8000, 0xA000, 0xC000, 0xE000}},
  };
  std::vector<uint8_t> prg(0x20000);
  for (const auto& c : kCases) {
    NesBoard board(ByteView{prg.data(), c.prg_size}, c.mapper);
    for (const Write& w : c.writes) board.write(w.address, w.value);
    for (int window = 0; window < 4; ++window) {
      EXPECT_EQ(board.prg_offset(static_cast<uint16_t>(0x8000 + window * 0x2000)),
                c.expected[window])
          << c.name << ", window " << window;
    }
  }
}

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
