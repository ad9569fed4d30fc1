// The bank registers of a board of the table, and which 8 KiB of PRG each
// window of CPU space shows after the writes so far. The emulated board
// and the static bank-switch follower both read it, so they agree.
#ifndef QUARNEL_IMAGE_BOARD_REGISTERS_H_
#define QUARNEL_IMAGE_BOARD_REGISTERS_H_

#include <cstdint>

#include "image/boards.h"

// Windows as a mask: bit n for the 8 KiB at n * $2000.
typedef uint8_t Windows;

class BoardRegisters {
 public:
  // `board` must outlive the model; `prg_size` is the PRG ROM in bytes.
  BoardRegisters(const Board& board, uint32_t prg_size);

  // The registers as the board powers up.
  void power_on();

  // A CPU write of `value` to `address`. Returns the windows whose bank
  // this write alone decides (the register it fills, or a mode that fixes
  // a bank), whatever the other registers hold.
  Windows write(uint16_t address, uint8_t value);

  // The 8 KiB PRG bank window `window` (address >> 13) shows, or -1 where
  // no PRG ROM is.
  int32_t bank_at(int window) const { return window_[window & 7]; }
  bool irq_enabled() const { return irq_enabled_; }

 private:
  Windows write_latch(uint16_t address, uint8_t value);
  Windows write_mmc1(uint16_t address, uint8_t value);
  Windows write_mmc3(uint16_t address, uint8_t value);
  Windows write_fme7(uint16_t address, uint8_t value);
  Windows write_mmc5(uint16_t address, uint8_t value);
  void update_mmc1();
  void update_mmc3();
  void update_mmc5();
  // Bank `index` in units of `size` (below 0: from the end) at `window`;
  // the windows it covers.
  Windows show(uint32_t window, uint32_t size, int64_t index);
  void set8(int window, int64_t bank);

  const Board& board_;
  uint32_t prg_size_;
  int32_t window_[8];
  bool irq_enabled_ = false;
  // MMC1: the serial register (a 1 marks how far it is filled) and four
  // registers; MMC3: the bank select and eight bank registers; FME-7: the
  // command its next value goes to; MMC5: the mode and $5114-$5117.
  uint8_t shift_ = 0x10;
  uint8_t mmc1_[4] = {};
  uint8_t select_ = 0;
  uint8_t bank_[8] = {};
  uint8_t command_ = 0;
  uint8_t mmc5_[4] = {};
  uint8_t mmc5_mode_ = 3;
};

#endif  // QUARNEL_IMAGE_BOARD_REGISTERS_H_
