// What a NES mapper's registers say of the bank switched in at $8000.
#ifndef QUARNEL_ANALYSIS_BANK_SWITCH_H_
#define QUARNEL_ANALYSIS_BANK_SWITCH_H_

#include <cstdint>

#include "cpu/emulator.h"

// Follows the writes a run of code makes to the mapper: UxROM (2) and
// unknown mappers take the byte written anywhere in $8000-$FFFF; AxROM
// (7) its low three bits; MMC1 (1) five serial writes of bit 0, the last
// to $E000-$FFFF; MMC3 (4) a write of 6 to an even address of
// $8000-$9FFF, then the bank to an odd one. NROM and CNROM switch no PRG.
class BankSwitch : public RegisterWrites {
 public:
  explicit BankSwitch(uint32_t mapper) : mapper_(mapper) {}
  void write(uint16_t address, uint8_t value) override;
  // The bank last selected for $8000, or -1 when no write said.
  int selected() const { return selected_; }

 private:
  uint32_t mapper_;
  int selected_ = -1;
  uint8_t shift_ = 0;  // MMC1: bits written so far
  int count_ = 0;
  uint8_t select_ = 0;  // MMC3: the register a data write goes to
};

#endif  // QUARNEL_ANALYSIS_BANK_SWITCH_H_
