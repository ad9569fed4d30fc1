#include "cpu/nes_board.h"

#include <cstring>

#include "image/boards.h"

bool board_knows(uint32_t mapper) { return find_board(mapper) != nullptr; }

NesBoard::NesBoard(ByteView prg, uint32_t mapper)
    : prg_(prg), registers_(*find_board(mapper), prg.size) {
  power_on(1);
}

void NesBoard::power_on(uint32_t seed) {
  std::memset(ram_, 0, sizeof ram_);
  std::memset(work_ram_, 0, sizeof work_ram_);
  random_ = seed == 0 ? 1 : seed;
  nmi_enabled_ = false;
  read_count_ = 0;
  registers_.power_on();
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
    registers_.write(address, value);
  } else if (address >= 0x6000 && prg_offset(address) < 0) {
    work_ram_[address - 0x6000] = value;
  }
}
