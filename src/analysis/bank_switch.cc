/*
 * Follows which bank sits at $8000: a known board's register model decides it, and without one any
 * byte written at $8000 or above is taken as the bank.
 */
#include "analysis/bank_switch.h"

BankSwitch::BankSwitch(uint32_t mapper, uint32_t prg_size)
    : board_(find_board(mapper)) {
  if (board_ != nullptr) registers_.emplace(*board_, prg_size);
}

void BankSwitch::write(uint16_t address, uint8_t value) {
  if (!registers_) {
    if (address >= 0x8000) selected_ = value;
    return;
  }
  if ((registers_->write(address, value) & 0x10) == 0) return;
  // Only writes whose result has bit 0x10 set change the bank; the 8 KiB page is turned into the
  // board's bank units, e.g. page 3 is offset 0x6000, which is bank 1 of 0x4000 bytes.
  int64_t offset = int64_t{registers_->bank_at(4)} * 0x2000;
  selected_ = static_cast<int>(offset / board_->bank_size);
}
