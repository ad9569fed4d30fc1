/*
 * Sends each CPU read and write by address, in a fixed order: RAM, then PRG as the bank registers
 * map it, work RAM, then ports, mapper registers, MMC5 RAM and open bus. Reads that land in PRG
 * log their offset, up to kReadsKept, until cleared. Writes outside RAM and work RAM reach the
 * watcher before they take effect.
 */
#include "cpu/nes_board.h"

#include <cstring>

#include "image/boards.h"
#include "image/nes_memory.h"

bool board_knows(uint32_t mapper) { return find_board(mapper) != nullptr; }

NesBoard::NesBoard(ByteView prg, uint32_t mapper)
    : board_(*find_board(mapper)),
      prg_(prg),
      registers_(board_, prg.size),
      frame_(board_.kind) {
  // A new board starts as power_on(1) would leave it.
  power_on(1);
}

void NesBoard::power_on(uint32_t seed) {
  std::memset(ram_, 0, sizeof ram_);
  std::memset(work_ram_, 0, sizeof work_ram_);
  std::memset(ex_ram_, 0, sizeof ex_ram_);
  frame_.power_on(seed);
  read_count_ = 0;
  registers_.power_on();
}

uint8_t NesBoard::peek(uint16_t address) const {
  if (in_nes_ram(address)) return ram_[nes_ram_index(address)];
  // PRG is tested before work RAM, so a bank mapped at $6000 hides the work RAM beneath it.
  int64_t offset = prg_offset(address);
  if (offset >= 0) return prg_.bytes[offset];
  if (in_work_ram(address)) return work_ram_[address - kWorkRam];
  return 0;
}

uint8_t NesBoard::read(uint16_t address) {
  if (in_nes_ram(address)) return ram_[nes_ram_index(address)];
  int64_t offset = prg_offset(address);
  if (offset >= 0) {
    // Once kReadsKept offsets are logged, later reads go unlogged until clear_reads().
    if (read_count_ < kReadsKept) reads_[read_count_++] = offset;
    return prg_.bytes[offset];
  }
  if (in_work_ram(address)) return work_ram_[address - kWorkRam];
  return read_elsewhere(address);
}

// The ports, the mapper's readable registers, open bus.
uint8_t NesBoard::read_elsewhere(uint16_t address) {
  uint8_t value = 0;
  if (in_nes_ports(address)) {
    // Port and mapper reads are counted, so a loop polling a port changes port_reads().
    ++port_reads_;
    return frame_.read_port(address);
  }
  if (frame_.read_mapper(address, &value)) {
    ++port_reads_;
    return value;
  }
  if (in_ex_ram(address)) return ex_ram_[address - 0x5C00];
  // For example, $5123 reads $51.
  return static_cast<uint8_t>(address >> 8);  // the bus keeps the high byte
}

void NesBoard::write(uint16_t address, uint8_t value) {
  ++writes_;
  // The watcher also hears writes that change nothing.
  if (watcher_ != nullptr && !in_nes_ram(address) && !in_work_ram(address)) {
    watcher_->write(address, value);
  }
  if (in_nes_ram(address)) {
    ram_[nes_ram_index(address)] = value;
  } else if (address == 0x4014) {  // sprite DMA from page `value`
    // The frame gets the byte at the page's start, read by peek so the read has no effects.
    frame_.write_oam_dma(peek(static_cast<uint16_t>(value << 8)));
  } else if (in_nes_ports(address)) {
    frame_.write_port(address, value);
  } else if (in_cartridge_registers(address)) {
    write_cartridge(address, value);
  } else if (in_work_ram(address) && prg_offset(address) < 0) {
    work_ram_[address - kWorkRam] = value;
  }
}

void NesBoard::write_cartridge(uint16_t address, uint8_t value) {
  registers_.write(address, value);
  frame_.write_mapper(address, value);
  if (in_ex_ram(address)) ex_ram_[address - 0x5C00] = value;
  // MMC3 and MMC5 count toward their own IRQ; for every other board, the frame's other IRQ line
  // follows the registers' enable flag, set again after each cartridge write.
  bool own_counter =
      board_.kind == BoardKind::Mmc3 || board_.kind == BoardKind::Mmc5;
  frame_.set_other_irq(!own_counter && registers_.irq_enabled());
}
