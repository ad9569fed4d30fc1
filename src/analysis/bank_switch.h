// What a NES mapper's registers say of the bank switched in at $8000.
#ifndef QUARNEL_ANALYSIS_BANK_SWITCH_H_
#define QUARNEL_ANALYSIS_BANK_SWITCH_H_

#include <cstdint>

#include "cpu/emulator.h"
#include "image/boards.h"

// Follows the writes a run of code makes to the mapper, as the board
// table describes them: a latch for $8000 selects there; MMC1 (1) five
// serial writes of bit 0, the last to $E000-$FFFF; MMC3 (4) a write of 6
// to an even address of $8000-$9FFF, then the bank to an odd one; FME-7
// command 9 then its value; MMC5 $5114 (or $5115 in a 16 KiB mode).
// Unknown mappers take the byte written anywhere in $8000-$FFFF. Banks
// are counted in the listing's units.
class BankSwitch : public RegisterWrites {
 public:
  explicit BankSwitch(uint32_t mapper) : board_(find_board(mapper)) {}
  void write(uint16_t address, uint8_t value) override;
  // The bank last selected for $8000, or -1 when no write said.
  int selected() const { return selected_; }

 private:
  void select(uint32_t bank, uint32_t size);

  const Board* board_;
  int selected_ = -1;
  uint8_t shift_ = 0;  // MMC1: bits written so far
  int count_ = 0;
  uint8_t select_ = 0;  // MMC3, FME-7: the register a data write goes to
  uint8_t mmc5_mode_ = 3;
};

#endif  // QUARNEL_ANALYSIS_BANK_SWITCH_H_
