#include "analysis/bank_switch.h"

void BankSwitch::write(uint16_t address, uint8_t value) {
  switch (mapper_) {
    case 0:
    case 3:
      return;
    case 1:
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
    case 4:
      if (address >= 0xA000) return;
      if ((address & 1) == 0) {
        select_ = value;
      } else if ((select_ & 7) == 6) {
        selected_ = value & 0x3F;
      }
      return;
    case 7:
      selected_ = value & 7;
      return;
    default:
      selected_ = value;
      return;
  }
}
