// What a NES mapper's registers say of the bank switched in at $8000.
#ifndef QUARNEL_ANALYSIS_BANK_SWITCH_H_
#define QUARNEL_ANALYSIS_BANK_SWITCH_H_

#include <cstdint>
#include <optional>

#include "cpu/bus.h"
#include "image/board_registers.h"

// Follows the writes a run of code makes to the mapper through the
// board's register model, the one the emulated board reads, from the
// registers as they power up. Unknown mappers take the byte written
// anywhere in $8000-$FFFF. Banks are counted in the listing's units.
class BankSwitch : public RegisterWrites {
 public:
  // `prg_size`: the cartridge's PRG ROM in bytes.
  BankSwitch(uint32_t mapper, uint32_t prg_size);
  void write(uint16_t address, uint8_t value) override;
  // The bank at $8000 after the last write that decided it, or -1 when
  // no write did.
  int selected() const { return selected_; }

 private:
  const Board* board_;
  std::optional<BoardRegisters> registers_;
  int selected_ = -1;
};

#endif  // QUARNEL_ANALYSIS_BANK_SWITCH_H_
