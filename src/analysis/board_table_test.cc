/*
 * Checks, mapper by mapper, that the emulated NesBoard and the static BankSwitch follower agree
 * after the same program writes. Each table case gives the writes, the PRG offset expected in each
 * 8 KiB window, and whether the writes alone decide the bank at $8000. Every case builds a fresh
 * board and follower, feeds both the same writes in order, then compares all four windows and the
 * follower's choice for $8000.
 */
#include <gtest/gtest.h>

#include <vector>

#include "analysis/bank_switch.h"
#include "cpu/nes_board.h"

namespace {

// One CPU store to a mapper register, fed unchanged to both readers.
struct Write {
  uint16_t address;
  uint8_t value;
};

// MMC1 takes a register's five bits one write at a time, low bit first.
std::vector<Write> mmc1(uint16_t address, uint8_t value) {
  std::vector<Write> writes;
  for (int bit = 0; bit < 5; ++bit) {
    // Shift binds tighter than &, so each entry is bit `bit` of `value`; 0x08 becomes the writes
    // 0, 0, 0, 1, 0.
    writes.push_back(Write{address, static_cast<uint8_t>(value >> bit & 1)});
  }
  return writes;
}

// `first` is taken by value, so the appended copy is returned and the caller's vectors stay as
// they were; `first`'s writes come before `then`'s.
std::vector<Write> both(std::vector<Write> first,
                        const std::vector<Write>& then) {
  first.insert(first.end(), then.begin(), then.end());
  return first;
}

}  // namespace

// Each board of the table through its two readers of bank writes, which
// share one register model: which 8 KiB of PRG the emulated board shows in
// each window after the program's writes (PRG offsets of $8000, $A000,
// $C000 and $E000), and the listing bank the static follower takes to be
// at $8000: the board's, wherever the writes decide that window.
TEST(BoardTable, BanksSwitchAsTheMapperDoes) {
  const struct {
    const char* name;
    uint32_t mapper;
    uint32_t prg_size;
    std::vector<Write> writes;
    // Expected PRG offsets for $8000, $A000, $C000 and $E000, in that order.
    int64_t expected[4];
    bool decided;  // the writes alone say what is at $8000
  } kCases[] = {
      {"NROM-128 mirrored", 0, 0x4000, {}, {0, 0x2000, 0, 0x2000}, false},
      {"UxROM bank 3, last fixed", 2, 0x20000, {{0x8000, 3}},
       {0xC000, 0xE000, 0x1C000, 0x1E000}, true},
      {"MMC1 at power-on: last fixed", 1, 0x20000, {},
       {0, 0x2000, 0x1C000, 0x1E000}, false},
      {"MMC1 mode 2: first fixed, bank 5 at $C000", 1, 0x20000,
       both(mmc1(0x8000, 0x08), mmc1(0xE000, 5)),
       {0, 0x2000, 0x14000, 0x16000}, true},
      {"MMC1 32 KiB: bank 4 with 5", 1, 0x20000,
       both(mmc1(0x8000, 0x00), mmc1(0xE000, 4)),
       {0x10000, 0x12000, 0x14000, 0x16000}, true},
      {"MMC1 CHR banks and a reset: $8000 as it was", 1, 0x20000,
       both(mmc1(0xA000, 3), {{0x8000, 0x80}}),
       {0, 0x2000, 0x1C000, 0x1E000}, false},
      {"MMC3 mode 0: R6 at $8000, R7 at $A000", 4, 0x10000,
       {{0x8000, 6}, {0x8001, 3}, {0x8000, 7}, {0x8001, 2}},
       {0x6000, 0x4000, 0xC000, 0xE000}, true},
      {"MMC3 mode 1: R6 at $C000", 4, 0x10000,
       {{0x8000, 0x46}, {0x8001, 3}},
       {0xC000, 0x2000, 0x6000, 0xE000}, true},
      {"MMC3 mode 1 alone: the second last at $8000", 4, 0x10000,
       {{0x8000, 0x40}}, {0xC000, 0x2000, 0, 0xE000}, true},
      {"MMC3 CHR banks: $8000 as it was", 4, 0x10000,
       {{0x8000, 2}, {0x8001, 9}}, {0, 0x2000, 0xC000, 0xE000}, false},
      {"MMC5 mode 3: four 8 KiB banks", 5, 0x10000,
       {{0x5100, 3}, {0x5114, 0x83}, {0x5115, 0x82}, {0x5116, 0x81}},
       {0x6000, 0x4000, 0x2000, 0xE000}, true},
      {"MMC5 mode 1: 16 KiB banks", 5, 0x10000,
       {{0x5100, 1}, {0x5115, 0x84}},
       {0x8000, 0xA000, 0xC000, 0xE000}, true},
      {"AxROM 16 KiB, mirrored", 7, 0x4000, {{0x8000, 1}},
       {0, 0x2000, 0, 0x2000}, true},
      {"MMC2: 8 KiB at $8000, three fixed", 9, 0x10000, {{0xA000, 2}},
       {0x4000, 0xA000, 0xC000, 0xE000}, true},
      {"MMC4: 16 KiB at $8000", 10, 0x20000, {{0xA000, 2}},
       {0x8000, 0xA000, 0x1C000, 0x1E000}, true},
      {"Namco 163: three 8 KiB banks", 19, 0x10000,
       {{0xE000, 1}, {0xE800, 2}, {0xF000, 3}},
       {0x2000, 0x4000, 0x6000, 0xE000}, true},
      {"VRC4: two 8 KiB, second last at $C000", 21, 0x10000,
       {{0x8000, 3}, {0xA000, 4}},
       {0x6000, 0x8000, 0xC000, 0xE000}, true},
      {"VRC6: 16 KiB at $8000, 8 KiB at $C000", 24, 0x10000,
       {{0x8000, 2}, {0xC000, 5}},
       {0x8000, 0xA000, 0xA000, 0xE000}, true},
      {"GxROM bank 1 from bits 4-5", 66, 0x10000, {{0x8000, 0x10}},
       {0x8000, 0xA000, 0xC000, 0xE000}, true},
      {"FME-7: commands 9 to B", 69, 0x10000,
       {{0x8000, 9}, {0xA000, 5}, {0x8000, 0xA}, {0xA000, 2},
        {0x8000, 0xB}, {0xA000, 1}},
       {0xA000, 0x4000, 0x2000, 0xE000}, true},
      {"Camerica: 16 KiB at $8000", 71, 0x20000, {{0xC000, 3}},
       {0xC000, 0xE000, 0x1C000, 0x1E000}, true},
      {"VRC7: $8000, $8010, $9000", 85, 0x10000,
       {{0x8000, 3}, {0x8010, 4}, {0x9000, 5}},
       {0x6000, 0x8000, 0xA000, 0xE000}, true},
      {"VRC7: $8008 for $A000", 85, 0x10000, {{0x8008, 4}},
       {0, 0x8000, 0x4000, 0xE000}, false},
      {"NINA-03/06: 32 KiB from bits 3-5", 113, 0x10000, {{0x4100, 0x08}},
       {0x8000, 0xA000, 0xC000, 0xE000}, true},
      {"UNROM fixed first: 16 KiB at $C000", 180, 0x20000, {{0x8000, 3}},
       {0, 0x2000, 0xC000, 0xE000}, false},
  };
  // Sized for the largest case, 128 KiB; each case views only its first prg_size bytes.
  std::vector<uint8_t> prg(0x20000);
  for (const auto& c : kCases) {
    // Both readers are rebuilt per case, so no register state carries from one case into the next.
    NesBoard board(ByteView{prg.data(), c.prg_size}, c.mapper);
    BankSwitch follower(c.mapper, c.prg_size);
    // The same writes go to both in the same order, since either reader's result can depend on
    // write order, as with MMC1's serial bits.
    for (const Write& w : c.writes) {
      board.write(w.address, w.value);
      follower.write(w.address, w.value);
    }
    // Window n starts at $8000 + n * $2000, giving $8000, $A000, $C000 and $E000.
    for (int window = 0; window < 4; ++window) {
      EXPECT_EQ(board.prg_offset(static_cast<uint16_t>(0x8000 + window * 0x2000)),
                c.expected[window])
          << c.name << ", window " << window;
    }
    // The bank number shown at $8000, in units of the board's bank size; with 16 KiB banks, an
    // offset of 0xC000 gives 3.
    int shown = static_cast<int>(board.prg_offset(0x8000) /
                                 find_board(c.mapper)->bank_size);
    // Where the writes leave $8000 undecided, the follower must answer -1 rather than guess;
    // otherwise it must name the same bank as the board.
    EXPECT_EQ(follower.selected(), c.decided ? shown : -1) << c.name;
  }
}
