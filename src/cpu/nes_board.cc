#include "cpu/nes_board.h"

#include <cstring>

#include "image/boards.h"
#include "image/nes_memory.h"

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
  if (in_nes_ram(address)) return ram_[nes_ram_index(address)];
  int64_t offset = prg_offset(address);
  if (offset >= 0) return prg_.bytes[offset];
  if (in_work_ram(address)) return work_ram_[address - kWorkRam];
  return 0;
}

uint8_t NesBoard::read(uint16_t address) {
  if (in_nes_ram(address)) return ram_[nes_ram_index(address)];
  int64_t offset = prg_offset(address);
  if (offset >= 0) {
    if (read_count_ < kReadsKept) reads_[read_count_++] = offset;
    return prg_.bytes[offset];
  }
  if (in_work_ram(address)) return work_ram_[address - kWorkRam];
  return port();
}

void NesBoard::write(uint16_t address, uint8_t value) {
  ++writes_;
  if (watcher_ != nullptr && !in_nes_ram(address) && !in_work_ram(address)) {
    watcher_->write(address, value);
  }
  if (in_nes_ram(address)) {
    ram_[nes_ram_index(address)] = value;
  } else if (address < 0x4000) {  // PPUCTRL and its mirrors
    if ((address & 7) == 0) nmi_enabled_ = (value & 0x80) != 0;
  } else if (in_cartridge_registers(address)) {
    registers_.write(address, value);
  } else if (in_work_ram(address) && prg_offset(address) < 0) {
    work_ram_[address - kWorkRam] = value;
  }
}
