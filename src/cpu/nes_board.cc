#include "cpu/nes_board.h"

#include <cstring>

bool board_knows(uint32_t mapper) {
  switch (mapper) {
    case 0: case 1: case 2: case 3: case 4: case 7: case 11: case 34:
    case 66:
      return true;
    default:
      return false;
  }
}

NesBoard::NesBoard(ByteView prg, uint32_t mapper)
    : prg_(prg), mapper_(mapper) {
  power_on(1);
}

void NesBoard::set8(int slot, uint32_t bank) {
  uint32_t banks = prg_.size / 0x2000;
  slot_[slot] = banks == 0 ? 0 : int64_t{bank % banks} * 0x2000;
}

void NesBoard::set16(int slot, uint32_t bank) {
  set8(slot, bank * 2);
  set8(slot + 1, bank * 2 + 1);
}

// A 16 KiB PRG shows twice in a 32 KiB window.
void NesBoard::set32(uint32_t bank) {
  for (int slot = 4; slot < 8; ++slot) set8(slot, bank * 4 + (slot - 4));
}

void NesBoard::power_on(uint32_t seed) {
  std::memset(ram_, 0, sizeof ram_);
  std::memset(work_ram_, 0, sizeof work_ram_);
  for (int64_t& slot : slot_) slot = -1;
  random_ = seed == 0 ? 1 : seed;
  nmi_enabled_ = irq_enabled_ = false;
  read_count_ = 0;
  shift_ = 0x10;
  std::memset(mmc1_, 0, sizeof mmc1_);
  mmc1_[0] = 0x0C;  // MMC1 starts with the last bank fixed at $C000
  select_ = 0;
  std::memset(bank_, 0, sizeof bank_);
  bank_[7] = 1;
  uint32_t banks16 = prg_.size / 0x4000;
  switch (mapper_) {
    case 1: update_mmc1(); break;
    case 4: update_mmc3(); break;
    case 2:
      set16(4, 0);
      set16(6, banks16 - 1);
      break;
    case 0: case 3:
      if (prg_.size > 0x8000) {  // 48 KiB: the first 16 KiB at $4000
        set16(2, 0);
        for (int slot = 4; slot < 8; ++slot) set8(slot, slot - 2);
        break;
      }
      set32(0);
      break;
    default:
      set32(0);
      break;
  }
}

uint8_t NesBoard::peek(uint16_t address) const {
  if (address < 0x2000) return ram_[address & 0x7FF];
  int64_t offset = prg_offset(address);
  if (offset >= 0) return prg_.bytes[offset];
  if (address >= 0x6000 && address < 0x8000) return work_ram_[address - 0x6000];
  return 0;
}

uint8_t NesBoard::read(uint16_t address) {
  if (address < 0x2000) return ram_[address & 0x7FF];
  int64_t offset = prg_offset(address);
  if (offset >= 0) {
    if (read_count_ < kReadsKept) reads_[read_count_++] = offset;
    return prg_.bytes[offset];
  }
  if (address >= 0x6000 && address < 0x8000) return work_ram_[address - 0x6000];
  return port();
}

void NesBoard::write(uint16_t address, uint8_t value) {
  ++writes_;
  if (watcher_ != nullptr && (address < 0x6000 || address >= 0x8000) &&
      address >= 0x2000) {
    watcher_->write(address, value);
  }
  if (address < 0x2000) {
    ram_[address & 0x7FF] = value;
  } else if (address < 0x4000) {
    if ((address & 7) == 0) nmi_enabled_ = (value & 0x80) != 0;
  } else if (address >= 0x8000) {
    switch_banks(address, value);
  } else if (address >= 0x6000 && slot_[address >> 13] < 0) {
    work_ram_[address - 0x6000] = value;
  }
}

void NesBoard::switch_banks(uint16_t address, uint8_t value) {
  switch (mapper_) {
    case 1: write_mmc1(address, value); break;
    case 2: set16(4, value); break;
    case 4:
      if (address < 0xA000) {
        if (address & 1) {
          bank_[select_ & 7] = value;
        } else {
          select_ = value;
        }
        update_mmc3();
      } else if (address >= 0xE000) {
        irq_enabled_ = (address & 1) != 0;
      }
      break;
    case 7: set32(value & 7); break;
    case 11: set32(value & 3); break;
    case 34: set32(value); break;
    case 66: set32((value >> 4) & 3); break;
    default: break;  // NROM and CNROM switch no PRG
  }
}

// Five writes of bit 0 fill a register; a write with bit 7 starts over
// and fixes the last bank at $C000.
void NesBoard::write_mmc1(uint16_t address, uint8_t value) {
  if (value & 0x80) {
    shift_ = 0x10;
    mmc1_[0] |= 0x0C;
  } else {
    bool full = (shift_ & 1) != 0;
    shift_ = static_cast<uint8_t>(shift_ >> 1 | (value & 1) << 4);
    if (!full) return;
    mmc1_[(address >> 13) & 3] = shift_;
    shift_ = 0x10;
  }
  update_mmc1();
}

void NesBoard::update_mmc1() {
  // 512 KiB boards take the upper 256 KiB from CHR bank 0's bit 4.
  uint32_t outer = prg_.size > 0x40000 && (mmc1_[1] & 0x10) ? 16 : 0;
  uint32_t bank = mmc1_[3] & 0x0F;
  switch ((mmc1_[0] >> 2) & 3) {
    case 0: case 1:
      set16(4, outer + (bank & ~1u));
      set16(6, outer + (bank | 1u));
      break;
    case 2:
      set16(4, outer);
      set16(6, outer + bank);
      break;
    default: {
      uint32_t banks16 = prg_.size / 0x4000;
      uint32_t last = outer + 15 < banks16 ? outer + 15 : banks16 - 1;
      set16(4, outer + bank);
      set16(6, last);
      break;
    }
  }
}

// R6 at $8000 or $C000 as bit 6 of the bank select says, R7 at $A000,
// the second last bank in the other place, the last at $E000.
void NesBoard::update_mmc3() {
  uint32_t banks = prg_.size / 0x2000;
  uint32_t second_last = banks >= 2 ? banks - 2 : 0;
  bool swapped = (select_ & 0x40) != 0;
  set8(4, swapped ? second_last : bank_[6] & 0x3F);
  set8(5, bank_[7] & 0x3F);
  set8(6, swapped ? bank_[6] & 0x3F : second_last);
  set8(7, banks - 1);
}
