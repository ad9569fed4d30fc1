// The boards with a protocol of their own: MMC1, MMC3, FME-7 and MMC5.
#include "image/board_registers.h"

namespace {

const Windows k8000 = 0x30, kC000 = 0xC0, kAll = 0xF0;

}  // namespace

// Five writes of bit 0 fill a register; a write with bit 7 starts over
// and fixes the last bank at $C000.
Windows BoardRegisters::write_mmc1(uint16_t address, uint8_t value) {
  int filled = 0;
  if (value & 0x80) {
    shift_ = 0x10;
    mmc1_[0] |= 0x0C;
  } else {
    bool full = (shift_ & 1) != 0;
    shift_ = static_cast<uint8_t>(shift_ >> 1 | (value & 1) << 4);
    if (!full) return 0;
    filled = (address >> 13) & 3;
    mmc1_[filled] = shift_;
    shift_ = 0x10;
  }
  update_mmc1();
  int mode = (mmc1_[0] >> 2) & 3;
  static const Windows kFixed[4] = {0, 0, k8000, kC000};
  static const Windows kSwitched[4] = {kAll, kAll, kC000, k8000};
  if (filled == 0) return kFixed[mode];
  return filled == 3 ? kSwitched[mode] : 0;
}

void BoardRegisters::update_mmc1() {
  // 512 KiB boards take the upper 256 KiB from CHR bank 0's bit 4.
  uint32_t outer = prg_size_ > 0x40000 && (mmc1_[1] & 0x10) ? 16 : 0;
  uint32_t bank = mmc1_[3] & 0x0F;
  uint32_t low = 0, high = 0;
  switch ((mmc1_[0] >> 2) & 3) {
    case 0: case 1:
      low = outer + (bank & ~1u);
      high = outer + (bank | 1u);
      break;
    case 2:
      low = outer;
      high = outer + bank;
      break;
    default: {
      uint32_t banks16 = prg_size_ / 0x4000;
      low = outer + bank;
      high = outer + 15 < banks16 ? outer + 15 : banks16 - 1;
      break;
    }
  }
  set8(4, int64_t{low} * 2);
  set8(5, int64_t{low} * 2 + 1);
  set8(6, int64_t{high} * 2);
  set8(7, int64_t{high} * 2 + 1);
}

// The bank select at even addresses of $8000-$9FFF, the bank at odd ones;
// $E000 and $E001 turn the IRQ off and on.
Windows BoardRegisters::write_mmc3(uint16_t address, uint8_t value) {
  if (address < 0x8000) return 0;
  if (address >= 0xE000) {
    irq_enabled_ = (address & 1) != 0;
    return 0;
  }
  if (address >= 0xA000) return 0;
  bool swapped = (select_ & 0x40) != 0;
  if ((address & 1) == 0) {
    select_ = value;
    update_mmc3();
    return (select_ & 0x40) ? 0x10 : 0x40;  // where the second last goes
  }
  int target = select_ & 7;
  bank_[target] = value;
  update_mmc3();
  if (target == 7) return 0x20;
  return target == 6 ? (swapped ? 0x40 : 0x10) : 0;
}

// R6 at $8000 or $C000 as bit 6 of the bank select says, R7 at $A000,
// the second last bank in the other place, the last at $E000.
void BoardRegisters::update_mmc3() {
  int64_t banks = prg_size_ / 0x2000;
  int64_t second_last = banks >= 2 ? banks - 2 : 0;
  bool swapped = (select_ & 0x40) != 0;
  set8(4, swapped ? second_last : bank_[6] & 0x3F);
  set8(5, bank_[7] & 0x3F);
  set8(6, swapped ? bank_[6] & 0x3F : second_last);
  set8(7, banks - 1);
}

// A command at $8000-$9FFF, its value at $A000-$BFFF: 8 the bank at $6000
// (ROM unless bit 6), 9 to B the 8 KiB banks at $8000 to $C000, D the IRQ.
Windows BoardRegisters::write_fme7(uint16_t address, uint8_t value) {
  if (address >= 0x8000 && address < 0xA000) {
    command_ = value & 0x0F;
    return 0;
  }
  if (address < 0xA000 || address >= 0xC000) return 0;
  if (command_ == 8) {
    if (value & 0x40) {
      window_[3] = -1;
    } else {
      set8(3, value & 0x3F);
    }
    return 0x08;
  }
  if (command_ >= 9 && command_ <= 0xB) {
    set8(4 + (command_ - 9), value & 0x3F);
    return static_cast<Windows>(0x10 << (command_ - 9));
  }
  if (command_ == 0xD) irq_enabled_ = (value & 0x81) == 0x81;
  return 0;
}

// $5100 the PRG mode, $5114-$5117 the banks: 32 KiB, two of 16 KiB, 16 KiB
// and two of 8 KiB, or four of 8 KiB.
Windows BoardRegisters::write_mmc5(uint16_t address, uint8_t value) {
  if (address == 0x5100) {
    mmc5_mode_ = value & 3;
    update_mmc5();
    return 0;
  }
  if (address < 0x5114 || address > 0x5117) return 0;
  int which = address - 0x5114;
  mmc5_[which] = value;
  update_mmc5();
  static const Windows kFed[4][4] = {{0, 0, 0, kAll},
                                     {0, k8000, 0, kC000},
                                     {0, k8000, 0x40, 0x80},
                                     {0x10, 0x20, 0x40, 0x80}};
  return kFed[mmc5_mode_][which];
}

void BoardRegisters::update_mmc5() {
  uint32_t p[4];  // as 8 KiB banks; bit 7 picks ROM, taken as ROM always
  for (int i = 0; i < 4; ++i) p[i] = mmc5_[i] & 0x7Fu;
  switch (mmc5_mode_) {
    case 0:
      for (int part = 0; part < 4; ++part) set8(4 + part, (p[3] & ~3u) + part);
      break;
    case 1:
      set8(4, p[1] & ~1u);
      set8(5, p[1] | 1u);
      set8(6, p[3] & ~1u);
      set8(7, p[3] | 1u);
      break;
    case 2:
      set8(4, p[1] & ~1u);
      set8(5, p[1] | 1u);
      set8(6, p[2]);
      set8(7, p[3]);
      break;
    default:
      for (int part = 0; part < 4; ++part) set8(4 + part, p[part]);
      break;
  }
}
