// The console's time within a frame, as the program sees it: the PPU's
// status flags, the controllers, the APU's frame and DMC interrupts and
// the scanline interrupts of MMC3 and MMC5. Time is counted in PPU dots
// (three a CPU cycle), a frame from one vertical blank to the next.
#ifndef QUARNEL_CPU_NES_FRAME_H_
#define QUARNEL_CPU_NES_FRAME_H_

#include <cstdint>

#include "cpu/nes_player.h"
#include "image/boards.h"

// A scanline's dots and a frame's lines (about 29,780 CPU cycles).
const uint32_t kLineDots = 341;
const uint32_t kFrameLines = 262;
const uint32_t kFrameDots = kLineDots * kFrameLines;

class NesFrame {
 public:
  explicit NesFrame(BoardKind kind) : kind_(kind) { power_on(1); }
  // `seed` starts the bytes VRAM and sprite memory answer.
  void power_on(uint32_t seed);

  // Vertical blank begins: the flag, the player's buttons for the frame.
  void start_frame();
  // `cycles` of the CPU's time.
  void tick(uint32_t cycles) {
    time_ += cycles * 3;
    while (time_ >= line_ends_ && line_ < kFrameLines) next_line();
  }
  // Time runs on, line by line, until the IRQ line rises (true) or the
  // frame is over (false).
  bool skip_to_irq();
  bool over() const { return time_ >= kFrameDots; }
  // The line time is in (0: the first of vertical blank).
  uint32_t line() const { return line_; }
  // Whether a source holds the IRQ line; the CPU took it.
  bool irq_line() const;
  void irq_taken() { once_ = false; }
  // The IRQ switch of a mapper without a counter here (FME-7), at each
  // of its writes: while on, an IRQ once a frame, mid-screen.
  void set_other_irq(bool enabled) { other_irq_ = enabled; }

  // $2000-$3FFF and $4000-$401F but $4014, whose DMA tells sprite 0's Y.
  uint8_t read_port(uint16_t address);
  void write_port(uint16_t address, uint8_t value);
  void write_oam_dma(uint8_t sprite0_y);
  bool nmi_enabled() const { return (ppu_ctrl_ & 0x80) != 0; }
  // The mapper's IRQ registers ($5203-$5206, $C000-$FFFF); what a read
  // of $5204-$5206 answers (false: not one of them).
  void write_mapper(uint16_t address, uint8_t value);
  bool read_mapper(uint16_t address, uint8_t* value);

 private:
  void next_line();
  void begin_line(uint32_t line);
  void clock_scanline_counter();
  void count_dmc_line();
  void start_dmc();
  bool rendering() const { return (ppu_mask_ & 0x18) != 0; }
  uint8_t ppu_status();
  uint8_t apu_status();
  // What VRAM and sprite memory answer: not kept, pseudo-random.
  uint8_t unknown() {
    random_ ^= random_ << 13;
    random_ ^= random_ >> 17;
    random_ ^= random_ << 5;
    return static_cast<uint8_t>(random_);
  }

  BoardKind kind_;
  Player player_;
  Controllers controllers_;
  uint32_t random_ = 1;
  uint32_t frame_ = 0, time_ = 0, line_ = 0, line_ends_ = 0;
  uint8_t ppu_ctrl_ = 0, ppu_mask_ = 0, ppu_latch_ = 0, sprite0_y_ = 0;
  bool vblank_ = false, sprite0_hit_ = false;
  bool other_irq_ = false, once_ = false;
  // APU: $4017's IRQ inhibit and mode, the frame IRQ's flag; the DMC's
  // $4010 and $4013, its sample's lines left and its IRQ's flag.
  uint8_t apu_frame_ = 0, dmc_control_ = 0, dmc_length_ = 0;
  bool frame_irq_ = false, dmc_irq_ = false;
  uint32_t dmc_lines_ = 0;
  // MMC3: the latch, the counter, a reload due, enabled, pending.
  uint8_t latch_ = 0, counter_ = 0;
  bool reload_ = false, mmc3_enabled_ = false, mmc3_pending_ = false;
  // MMC5: the scanline to compare, enabled, pending, in frame, the
  // multiplier's factors.
  uint8_t compare_ = 0, factors_[2] = {0xFF, 0xFF};
  bool mmc5_enabled_ = false, mmc5_pending_ = false, in_frame_ = false;
};

#endif  // QUARNEL_CPU_NES_FRAME_H_
