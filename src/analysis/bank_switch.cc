#include "analysis/bank_switch.h"

// Bank `bank` in units of `size` at $8000, counted in the listing's banks.
void BankSwitch::select(uint32_t bank, uint32_t size) {
  uint32_t unit = board_ != nullptr ? board_->bank_size : size;
  selected_ = static_cast<int>(size >= unit ? bank * (size / unit)
                                            : bank / (unit / size));
}

void BankSwitch::write(uint16_t address, uint8_t value) {
  if (board_ == nullptr) {
    if (address >= 0x8000) selected_ = value;
    return;
  }
  switch (board_->kind) {
    case BoardKind::Mmc1:
      if (address < 0x8000) return;
      if (value & 0x80) {  // a reset of the serial register
        shift_ = 0;
        count_ = 0;
        return;
      }
      shift_ = static_cast<uint8_t>(shift_ >> 1 | (value & 1) << 4);
      if (++count_ < 5) return;
      if (address >= 0xE000) selected_ = shift_ & 0x0F;
      shift_ = 0;
      count_ = 0;
      return;
    case BoardKind::Mmc3:
      if (address < 0x8000 || address >= 0xA000) return;
      if ((address & 1) == 0) {
        select_ = value;
      } else if ((select_ & 7) == 6) {
        select(value & 0x3F, 0x2000);
      }
      return;
    case BoardKind::Fme7:
      if (address >= 0x8000 && address < 0xA000) {
        select_ = value & 0x0F;
      } else if (address >= 0xA000 && address < 0xC000 && select_ == 9) {
        select(value & 0x3F, 0x2000);
      }
      return;
    case BoardKind::Mmc5:
      if (address == 0x5100) mmc5_mode_ = value & 3;
      if (address == 0x5114 && mmc5_mode_ == 3) select(value & 0x7F, 0x2000);
      if (address == 0x5115 && (mmc5_mode_ == 1 || mmc5_mode_ == 2)) {
        select((value & 0x7F) >> 1, 0x4000);
      }
      if (address == 0x5117 && mmc5_mode_ == 0) {
        select((value & 0x7F) >> 2, 0x8000);
      }
      return;
    case BoardKind::Latches: {
      const BankLatch* latch = latch_at(*board_, address);
      if (latch != nullptr && latch->window == 0x8000) {
        select((value >> latch->shift) & latch->mask, latch->size);
      }
      return;
    }
  }
}
