#include "cpu/nes_board.h"

#include <cstring>

#include "image/boards.h"

bool board_knows(uint32_t mapper) { return find_board(mapper) != nullptr; }

NesBoard::NesBoard(ByteView prg, uint32_t mapper)
    : prg_(prg), mapper_(mapper), board_(*find_board(mapper)) {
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
  std::memset(mmc5_, 0xFF, sizeof mmc5_);
  mmc5_mode_ = 3;
  command_ = 0;
  if ((mapper_ == 0 || mapper_ == 3) && prg_.size > 0x8000) {
    set16(2, 0);  // 48 KiB NROM: the first 16 KiB at $4000
    for (int slot = 4; slot < 8; ++slot) set8(slot, slot - 2);
    return;
  }
  for (const PowerOnBank& bank : board_.power_on) {
    show(bank.window, bank.size, bank.index);
  }
  if (board_.kind == BoardKind::Mmc1) update_mmc1();
  if (board_.kind == BoardKind::Mmc3) update_mmc3();
}

// Bank `index` in units of `size` (below 0: from the end) at `window`.
void NesBoard::show(uint32_t window, uint32_t size, int64_t index) {
  int64_t units = prg_.size / size > 0 ? prg_.size / size : 1;
  int64_t bank = index % units;
  if (bank < 0) bank += units;
  uint32_t parts = size / 0x2000;
  for (uint32_t part = 0; part < parts && (window >> 13) + part < 8; ++part) {
    set8(static_cast<int>((window >> 13) + part),
         static_cast<uint32_t>(bank) * parts + part);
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
  } else if (address >= 0x8000 || (address >= 0x4020 && address < 0x6000)) {
    switch_banks(address, value);
  } else if (address >= 0x6000 && slot_[address >> 13] < 0) {
    work_ram_[address - 0x6000] = value;
  }
}

void NesBoard::switch_banks(uint16_t address, uint8_t value) {
  switch (board_.kind) {
    case BoardKind::Mmc1:
      if (address >= 0x8000) write_mmc1(address, value);
      break;
    case BoardKind::Mmc3:
      if (address < 0x8000) break;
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
    case BoardKind::Fme7:
      write_fme7(address, value);
      break;
    case BoardKind::Mmc5:
      write_mmc5(address, value);
      break;
    case BoardKind::Latches:
      if (const BankLatch* latch = latch_at(board_, address)) {
        show(latch->window, latch->size, (value >> latch->shift) & latch->mask);
      }
      break;
  }
}

// A command at $8000-$9FFF, its value at $A000-$BFFF: 8 the bank at $6000
// (ROM unless bit 6), 9 to B the 8 KiB banks at $8000 to $C000, D the IRQ.
void NesBoard::write_fme7(uint16_t address, uint8_t value) {
  if (address >= 0x8000 && address < 0xA000) {
    command_ = value & 0x0F;
  } else if (address >= 0xA000 && address < 0xC000) {
    if (command_ == 8) {
      if (value & 0x40) {
        slot_[3] = -1;
      } else {
        set8(3, value & 0x3F);
      }
    } else if (command_ >= 9 && command_ <= 0xB) {
      set8(4 + (command_ - 9), value & 0x3F);
    } else if (command_ == 0xD) {
      irq_enabled_ = (value & 0x81) == 0x81;
    }
  }
}

// $5100 the PRG mode, $5114-$5117 the banks: 32 KiB, two of 16 KiB, 16 KiB
// and two of 8 KiB, or four of 8 KiB.
void NesBoard::write_mmc5(uint16_t address, uint8_t value) {
  if (address == 0x5100) {
    mmc5_mode_ = value & 3;
  } else if (address >= 0x5114 && address <= 0x5117) {
    mmc5_[address - 0x5114] = value;
  } else {
    return;
  }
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
