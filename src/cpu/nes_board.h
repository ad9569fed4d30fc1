// An NES board as its program sees it: 2 KiB of RAM, 8 KiB of work RAM
// at $6000, PRG ROM under the mapper's bank switches, and PPU, APU,
// controller and mapper registers that answer as the console's do over
// a frame's time (NesFrame), a player pressing the buttons.
#ifndef QUARNEL_CPU_NES_BOARD_H_
#define QUARNEL_CPU_NES_BOARD_H_

#include <cstdint>

#include "cpu/bus.h"
#include "cpu/nes_frame.h"
#include "image/board_registers.h"
#include "image/byte_view.h"
#include "image/nes_memory.h"

// Whether the board knows `mapper`'s PRG bank switching.
bool board_knows(uint32_t mapper);

class NesBoard : public Bus {
 public:
  // `prg` must outlive the board; `mapper` is one board_knows() accepts.
  NesBoard(ByteView prg, uint32_t mapper);

  // Cleared RAM, the mapper and ports as they power up, a new stream of
  // the bytes nothing keeps (VRAM).
  void power_on(uint32_t seed);

  uint8_t read(uint16_t address) override;
  void write(uint16_t address, uint8_t value) override;
  // What `address` holds, without the effects of a read.
  uint8_t peek(uint16_t address) const;

  // The PRG offset seen at `address`, or -1 where no PRG ROM is.
  int64_t prg_offset(uint16_t address) const {
    int32_t bank = registers_.bank_at(address >> 13);
    return bank < 0 ? -1 : int64_t{bank} * 0x2000 + (address & 0x1FFF);
  }
  // Tells `watcher` (may be null; it must outlive the board) of every
  // write to the PPU, APU, controller and mapper registers.
  void watch(RegisterWrites* watcher) { watcher_ = watcher; }
  bool nmi_enabled() const { return frame_.nmi_enabled(); }
  // The frame's time, which the runner moves on.
  NesFrame& frame() { return frame_; }

  // Counters a wait loop leaves unchanged.
  uint64_t writes() const { return writes_; }
  uint64_t port_reads() const { return port_reads_; }

  // PRG offsets read since the last clear_reads(), at most kReadsKept.
  static const int kReadsKept = 8;
  int reads() const { return read_count_; }
  int64_t read_at(int i) const { return reads_[i]; }
  void clear_reads() { read_count_ = 0; }

 private:
  uint8_t read_elsewhere(uint16_t address);
  void write_cartridge(uint16_t address, uint8_t value);
  bool in_ex_ram(uint16_t address) const {
    return board_.kind == BoardKind::Mmc5 && address >= 0x5C00 &&
           address < 0x6000;
  }
  const Board& board_;
  ByteView prg_;
  BoardRegisters registers_;
  NesFrame frame_;
  uint8_t ram_[kNesRamSize];
  uint8_t work_ram_[kWorkRamSize];
  uint8_t ex_ram_[0x400];  // MMC5's, at $5C00
  RegisterWrites* watcher_ = nullptr;
  uint64_t writes_ = 0;
  uint64_t port_reads_ = 0;
  int64_t reads_[kReadsKept];
  int read_count_ = 0;
};

#endif  // QUARNEL_CPU_NES_BOARD_H_
