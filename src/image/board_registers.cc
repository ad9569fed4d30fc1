/*
 * Models a board's PRG bank registers. Each write goes to the protocol of the board's kind, which
 * updates its registers and recomputes which 8 KiB bank each of the eight CPU windows shows,
 * always through set8, which wraps banks into the PRG size.
 */
#include "image/board_registers.h"

#include <cstring>

#include "image/nes_memory.h"

BoardRegisters::BoardRegisters(const Board& board, uint32_t prg_size)
    : board_(board), prg_size_(prg_size) {
  power_on();
}

void BoardRegisters::set8(int window, int64_t bank) {
  // Banks wrap modulo the count of 8 KiB banks, so with 64 KiB (8 banks) bank 9 shows bank 1; a
  // PRG under 8 KiB shows bank 0.
  int64_t banks = prg_size_ / 0x2000;
  window_[window] = static_cast<int32_t>(banks == 0 ? 0 : bank % banks);
}

Windows BoardRegisters::show(uint32_t window, uint32_t size, int64_t index) {
  int64_t units = prg_size_ / size > 0 ? prg_size_ / size : 1;
  // Negative indices count from the end: -1 in 16 KiB units of 128 KiB is unit 7, which fills
  // windows 6 and 7 with banks 14 and 15 and returns $C0.
  int64_t bank = index % units;
  if (bank < 0) bank += units;
  uint32_t parts = size / 0x2000;
  Windows shown = 0;
  for (uint32_t part = 0; part < parts && (window >> 13) + part < 8; ++part) {
    int at = static_cast<int>((window >> 13) + part);
    set8(at, bank * parts + part);
    shown = static_cast<Windows>(shown | 1 << at);
  }
  return shown;
}

void BoardRegisters::power_on() {
  // -1 marks a window with no PRG ROM until a bank is shown there.
  for (int32_t& bank : window_) bank = -1;
  irq_enabled_ = false;
  shift_ = 0x10;
  std::memset(mmc1_, 0, sizeof mmc1_);
  mmc1_[0] = 0x0C;  // MMC1 starts with the last bank fixed at $C000
  select_ = 0;
  std::memset(bank_, 0, sizeof bank_);
  bank_[7] = 1;
  std::memset(mmc5_, 0xFF, sizeof mmc5_);
  mmc5_mode_ = 3;
  command_ = 0;
  if (board_.whole_up_to > 0x8000 && prg_size_ > 0x8000) {
    // 48 KiB without banks: the first 16 KiB at $4000
    for (int window = 2; window < 8; ++window) set8(window, window - 2);
    return;
  }
  for (const PowerOnBank& bank : board_.power_on) {
    show(bank.window, bank.size, bank.index);
  }
  // MMC1 and MMC3 recompute their windows from their reset registers, overriding the table's
  // power-on banks where they differ.
  if (board_.kind == BoardKind::Mmc1) update_mmc1();
  if (board_.kind == BoardKind::Mmc3) update_mmc3();
}

Windows BoardRegisters::write(uint16_t address, uint8_t value) {
  if (!in_cartridge_registers(address)) return 0;
  switch (board_.kind) {
    case BoardKind::Mmc1:
      return address >= 0x8000 ? write_mmc1(address, value) : 0;
    case BoardKind::Mmc3:
      return write_mmc3(address, value);
    case BoardKind::Fme7:
      return write_fme7(address, value);
    case BoardKind::Mmc5:
      return write_mmc5(address, value);
    case BoardKind::Latches:
      return write_latch(address, value);
  }
  return 0;
}

Windows BoardRegisters::write_latch(uint16_t address, uint8_t value) {
  const BankLatch* latch = latch_at(board_, address);
  if (latch == nullptr) return 0;
  return show(latch->window, latch->size, (value >> latch->shift) & latch->mask);
}
