/*
 * Holds the table of known boards and the lookups over it: a board by mapper number, the latch an
 * address selects, the windows a listing bank can appear in, and whether a board's latch takes
 * every ROM address. Table entries are positional, in Board's field order, and boards wired alike
 * share latch and power-on vectors.
 */
#include "image/boards.h"

#include <algorithm>

namespace {

// These are bank sizes in bytes: 8, 16 and 32 KiB.
const uint32_t k8 = 0x2000, k16 = 0x4000, k32 = 0x8000;

// A latch that takes any address of [first, last].
BankLatch any(uint16_t first, uint16_t last, uint16_t window, uint32_t size,
              uint8_t mask, uint8_t shift = 0) {
  // A match_mask of 0 makes every address in the range match, since address & 0 is always 0.
  return BankLatch{first, last, 0, 0, window, size, shift, mask};
}

// 32 KiB of one bank at $8000 from power-on.
const std::vector<PowerOnBank> kFirst32 = {{0x8000, k32, 0}};
// 16 KiB switched at $8000, the last 16 KiB at $C000.
const std::vector<PowerOnBank> kLast16 = {{0x8000, k16, 0},
                                          {0xC000, k16, -1}};
// 8 KiB banks: the first three, the last at $E000.
const std::vector<PowerOnBank> kLast8 = {
    {0x8000, k8, 0}, {0xA000, k8, 1}, {0xC000, k8, 2}, {0xE000, k8, -1}};
// VRC2 and VRC4: the second last at $C000.
const std::vector<PowerOnBank> kLastTwo8 = {
    {0x8000, k8, 0}, {0xA000, k8, 1}, {0xC000, k8, -2}, {0xE000, k8, -1}};
// VRC2 and VRC4 switch 8 KiB at $8000 and $A000 from writes in $8000-$8FFF and $A000-$AFFF, taking
// five bits of the value each.
const std::vector<BankLatch> kVrc24 = {any(0x8000, 0x8FFF, 0x8000, k8, 0x1F),
                                       any(0xA000, 0xAFFF, 0xA000, k8, 0x1F)};
// VRC6 switches 16 KiB at $8000 with four bits of the value and 8 KiB at $C000 with five.
const std::vector<BankLatch> kVrc6 = {any(0x8000, 0x8FFF, 0x8000, k16, 0x0F),
                                      any(0xC000, 0xCFFF, 0xC000, k8, 0x1F)};

// The fields are mapper, name, kind, bank_size, fixed, switched_at, fixed_first, power_on,
// latches, registers and whole_up_to, and the trailing two default when left out. For VRC7 the
// latch order matters: latch_at takes the first match, so $8018 goes to the $8010 latch.
const Board kBoards[] = {
    {0, "NROM", BoardKind::Latches, k16, 1, 0x8000, false, kFirst32, {}, {},
     0xC000},
    {1, "MMC1", BoardKind::Mmc1, k16, 1, 0x8000, false, kLast16, {},
     {{0x8000, "MMC1_CONTROL"}, {0xA000, "MMC1_CHR0"}, {0xC000, "MMC1_CHR1"},
      {0xE000, "MMC1_PRG"}}},
    {2, "UxROM", BoardKind::Latches, k16, 1, 0x8000, false, kLast16,
     {any(0x8000, 0xFFFF, 0x8000, k16, 0xFF)}},
    {3, "CNROM", BoardKind::Latches, k16, 1, 0x8000, false, kFirst32, {}, {},
     0xC000},
    {4, "MMC3", BoardKind::Mmc3, k8, 2, 0x8000, false, kLastTwo8, {},
     {{0x8000, "MMC3_BANK_SELECT"}, {0x8001, "MMC3_BANK_DATA"},
      {0xA000, "MMC3_MIRRORING"}, {0xA001, "MMC3_PRG_RAM"},
      {0xC000, "MMC3_IRQ_LATCH"}, {0xC001, "MMC3_IRQ_RELOAD"},
      {0xE000, "MMC3_IRQ_DISABLE"}, {0xE001, "MMC3_IRQ_ENABLE"}}},
    {5, "MMC5", BoardKind::Mmc5, k8, 1, 0x8000, false, kLast8, {},
     {{0x5100, "MMC5_PRG_MODE"}, {0x5113, "MMC5_PRG_6000"},
      {0x5114, "MMC5_PRG_8000"}, {0x5115, "MMC5_PRG_A000"},
      {0x5116, "MMC5_PRG_C000"}, {0x5117, "MMC5_PRG_E000"}}},
    {7, "AxROM", BoardKind::Latches, k32, 0, 0x8000, false, kFirst32,
     {any(0x8000, 0xFFFF, 0x8000, k32, 0x07)}},
    {9, "MMC2", BoardKind::Latches, k8, 3, 0x8000, false,
     {{0x8000, k8, 0}, {0xA000, k8, -3}, {0xC000, k8, -2}, {0xE000, k8, -1}},
     {any(0xA000, 0xAFFF, 0x8000, k8, 0x0F)}},
    {10, "MMC4", BoardKind::Latches, k16, 1, 0x8000, false, kLast16,
     {any(0xA000, 0xAFFF, 0x8000, k16, 0x0F)}},
    {11, "Color Dreams", BoardKind::Latches, k32, 0, 0x8000, false, kFirst32,
     {any(0x8000, 0xFFFF, 0x8000, k32, 0x03)}},
    {19, "Namco 163", BoardKind::Latches, k8, 1, 0x8000, false, kLast8,
     {any(0xE000, 0xE7FF, 0x8000, k8, 0x3F),
      any(0xE800, 0xEFFF, 0xA000, k8, 0x3F),
      any(0xF000, 0xF7FF, 0xC000, k8, 0x3F)}},
    {21, "VRC4", BoardKind::Latches, k8, 2, 0x8000, false, kLastTwo8, kVrc24},
    {22, "VRC2", BoardKind::Latches, k8, 2, 0x8000, false, kLastTwo8, kVrc24},
    {23, "VRC2/VRC4", BoardKind::Latches, k8, 2, 0x8000, false, kLastTwo8,
     kVrc24},
    {24, "VRC6", BoardKind::Latches, k8, 1, 0x8000, false, kLast8, kVrc6},
    {25, "VRC4", BoardKind::Latches, k8, 2, 0x8000, false, kLastTwo8, kVrc24},
    {26, "VRC6", BoardKind::Latches, k8, 1, 0x8000, false, kLast8, kVrc6},
    {34, "BNROM", BoardKind::Latches, k32, 0, 0x8000, false, kFirst32,
     {any(0x8000, 0xFFFF, 0x8000, k32, 0xFF)}},
    {66, "GxROM", BoardKind::Latches, k32, 0, 0x8000, false, kFirst32,
     {any(0x8000, 0xFFFF, 0x8000, k32, 0x03, 4)}},
    {69, "FME-7", BoardKind::Fme7, k8, 1, 0x8000, false, kLast8, {},
     {{0x8000, "FME7_COMMAND"}, {0xA000, "FME7_PARAMETER"}}},
    {71, "Camerica", BoardKind::Latches, k16, 1, 0x8000, false, kLast16,
     {any(0xC000, 0xFFFF, 0x8000, k16, 0x0F)}},
    // VRC7: $8000, then $8010 (or $8008 on some boards), then $9000.
    {85, "VRC7", BoardKind::Latches, k8, 1, 0x8000, false, kLast8,
     {BankLatch{0x8000, 0x8FFF, 0x0018, 0x0000, 0x8000, k8, 0, 0x3F},
      BankLatch{0x8000, 0x8FFF, 0x0010, 0x0010, 0xA000, k8, 0, 0x3F},
      BankLatch{0x8000, 0x8FFF, 0x0018, 0x0008, 0xA000, k8, 0, 0x3F},
      BankLatch{0x9000, 0x9FFF, 0x0018, 0x0000, 0xC000, k8, 0, 0x3F}}},
    // NINA-03/06 style: a write to $4100-$5FFF with A8 set.
    {113, "NINA-03/06", BoardKind::Latches, k32, 0, 0x8000, false, kFirst32,
     {BankLatch{0x4100, 0x5FFF, 0x4100, 0x4100, 0x8000, k32, 3, 0x07}}},
    // UNROM turned round: the first bank fixed at $8000.
    {180, "UNROM (fixed first)", BoardKind::Latches, k16, 0, 0xC000, true,
     {{0x8000, k16, 0}, {0xC000, k16, 0}},
     {any(0x8000, 0xFFFF, 0xC000, k16, 0x07)}},
};

}  // namespace

// This is a linear search of the table; a mapper number with no entry gives null.
const Board* find_board(uint32_t mapper) {
  for (const Board& board : kBoards) {
    if (board.mapper == mapper) return &board;
  }
  return nullptr;
}

// Latches are tried in table order, and the first whose range and masked bits both fit wins.
const BankLatch* latch_at(const Board& board, uint16_t address) {
  for (const BankLatch& latch : board.latches) {
    if (address >= latch.first && address <= latch.last &&
        (address & latch.match_mask) == latch.match) {
      return &latch;
    }
  }
  return nullptr;
}

// Each switched range is cut into steps of bank_size below $10000; for MMC3, FME-7 and MMC5 that
// gives $8000, $A000 and $C000.
std::vector<uint32_t> switched_windows(const Board& board) {
  std::vector<uint32_t> windows;
  auto add = [&](uint32_t window, uint32_t size) {
    for (uint32_t at = window; at < window + size && at < 0x10000;
         at += board.bank_size) {
      windows.push_back(at);
    }
  };
  switch (board.kind) {
    case BoardKind::Mmc1:  // PRG mode 2 or 3
      add(0x8000, 0x8000);
      break;
    case BoardKind::Mmc3:  // R6 at $8000 or $C000, R7 at $A000
    case BoardKind::Fme7:
    case BoardKind::Mmc5:
      add(0x8000, 0x6000);
      break;
    case BoardKind::Latches:
      for (const BankLatch& latch : board.latches) {
        // Only latches that switch at least a whole listing bank count.
        if (latch.size >= board.bank_size) add(latch.window, latch.size);
      }
      break;
  }
  // The list is sorted and deduplicated because VRC7's two $A000 latches add $A000 twice.
  std::sort(windows.begin(), windows.end());
  windows.erase(std::unique(windows.begin(), windows.end()), windows.end());
  // Fewer than two windows gives an empty list: UxROM's single 16 KiB latch yields only $8000, so
  // it returns nothing, as does NROM with no latches.
  if (windows.size() < 2) windows.clear();
  return windows;
}

bool latch_takes_any_address(const Board& board) {
  // Boards with named registers or a protocol of their own never qualify; a latch board with no
  // latches, such as NROM or CNROM, passes because the loop below has nothing to reject.
  if (board.kind != BoardKind::Latches || !board.registers.empty()) return false;
  for (const BankLatch& latch : board.latches) {
    // Each latch must cover all of $8000-$FFFF with no address bits to match, like UxROM's or
    // AxROM's.
    if (latch.first != 0x8000 || latch.last != 0xFFFF || latch.match_mask != 0) {
      return false;
    }
  }
  return true;
}
