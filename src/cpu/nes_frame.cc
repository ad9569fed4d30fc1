/*
 * Advances time within a frame in PPU dots, and at the start of each scanline raises the flags the
 * program can see: sprite 0 hit, the APU frame and DMC interrupts, and the MMC3, MMC5 and
 * mid-screen interrupts. start_frame opens each frame and sets vertical blank. tick and
 * skip_to_irq then move time on, and next_line calls begin_line once per line from 1 to 261. Port
 * and mapper reads and writes set, clear or report this shared state.
 */
#include "cpu/nes_frame.h"

#include "cpu/nes_cycles.h"

namespace {

// Lines from the start of vertical blank: the pre-render line, the
// first visible one, the line after the picture, mid-screen.
const uint32_t kPreRenderLine = 20;
const uint32_t kFirstVisibleLine = 21;
const uint32_t kPostRenderLine = 261;
const uint32_t kMidScreenLine = 131;
// Where the APU's four-step sequence raises its IRQ, near enough.
const uint32_t kFrameIrqLine = 240;
// CPU cycles per DMC bit by $4010's rate; a scanline's cycles times 3.
const uint32_t kDmcRates[16] = {428, 380, 340, 320, 286, 254, 226, 214,
                                190, 160, 142, 128, 106, 84,  72,  54};

}  // namespace

void NesFrame::power_on(uint32_t seed) {
  // A zero state would keep the xorshift in unknown() at zero forever, so it becomes 1.
  random_ = seed == 0 ? 1 : seed;
  player_.power_on();
  controllers_.power_on();
  frame_ = time_ = line_ = line_ends_ = 0;
  ppu_ctrl_ = ppu_mask_ = ppu_latch_ = sprite0_y_ = 0;
  vblank_ = sprite0_hit_ = other_irq_ = once_ = false;
  apu_frame_ = dmc_control_ = dmc_length_ = 0;
  frame_irq_ = dmc_irq_ = false;
  dmc_lines_ = 0;
  latch_ = counter_ = 0;
  reload_ = mmc3_enabled_ = mmc3_pending_ = false;
  compare_ = 0;
  factors_[0] = factors_[1] = 0xFF;
  mmc5_enabled_ = mmc5_pending_ = in_frame_ = false;
}

void NesFrame::start_frame() {
  // The buttons are fetched for the frame number before it is incremented, so the first frame
  // after power_on asks for frame 0.
  controllers_.hold(player_.buttons_in(frame_++));
  time_ = 0;
  line_ = 0;
  line_ends_ = kLineDots;
  vblank_ = true;
  begin_line(0);
}

void NesFrame::next_line() {
  ++line_;
  line_ends_ = (line_ + 1) * kLineDots;
  if (line_ < kFrameLines) begin_line(line_);
}

bool NesFrame::skip_to_irq() {
  if (irq_line()) return false;  // held, and masked
  while (!over()) {
    // Jumps to the current line's end, so each pass begins exactly one line and IRQs are seen only
    // at line starts.
    time_ = line_ends_;
    next_line();
    if (irq_line()) return true;
  }
  return false;
}

void NesFrame::write_oam_dma(uint8_t sprite0_y) {
  sprite0_y_ = sprite0_y;
  tick(kSpriteDmaCycles);
}

bool NesFrame::irq_line() const {
  return (mmc3_enabled_ && mmc3_pending_) ||
         (mmc5_enabled_ && mmc5_pending_) || frame_irq_ || dmc_irq_ || once_;
}

void NesFrame::begin_line(uint32_t line) {
  count_dmc_line();
  // The frame IRQ needs bits 6 and 7 of $4017 both clear.
  if (line == kFrameIrqLine && (apu_frame_ & 0xC0) == 0) frame_irq_ = true;
  if (line == kMidScreenLine && other_irq_) once_ = true;
  if (line == kPreRenderLine) {
    vblank_ = false;
    sprite0_hit_ = false;
  }
  // Visible lines run from 21 to 260 and count only while background or sprites are shown. $5204
  // reports this flag.
  in_frame_ = rendering() && line >= kFirstVisibleLine &&
              line < kPostRenderLine;
  if (rendering() && line >= kPreRenderLine && line < kPostRenderLine) {
    clock_scanline_counter();
  }
  if (!in_frame_) return;
  uint32_t y = line - kFirstVisibleLine;
  if ((ppu_mask_ & 0x18) == 0x18 && sprite0_y_ < 239 &&
      y == sprite0_y_ + 1u) {
    sprite0_hit_ = true;
  }
  // A compare value of 0 never matches. Pending is set whatever the enable, and irq_line applies
  // the enable.
  if (compare_ != 0 && y == compare_) mmc5_pending_ = true;
}

// MMC3's counter, clocked once a rendered line.
void NesFrame::clock_scanline_counter() {
  if (kind_ != BoardKind::Mmc3) return;
  // A zero counter or a $C001 write reloads from the latch. With latch 3 the IRQ comes on the
  // fourth clock (3, 2, 1, 0), and latch 0 raises it on every line.
  if (counter_ == 0 || reload_) {
    counter_ = latch_;
    reload_ = false;
  } else {
    --counter_;
  }
  if (counter_ == 0) mmc3_pending_ = true;
}

void NesFrame::start_dmc() {
  // With length byte 1 and rate index 15: 17 bytes, 17*8*54 = 7344 CPU cycles, 22032 dots, 64
  // whole lines plus 1 = 65.
  uint32_t bytes = uint32_t{dmc_length_} * 16 + 1;
  uint32_t cycles = bytes * 8 * kDmcRates[dmc_control_ & 15];
  dmc_lines_ = cycles * 3 / kLineDots + 1;
}

void NesFrame::count_dmc_line() {
  // A zero count stays idle. Looping (bit 6) takes precedence over the IRQ (bit 7) when the count
  // runs out.
  if (dmc_lines_ == 0 || --dmc_lines_ != 0) return;
  if (dmc_control_ & 0x40) {
    start_dmc();  // loops
  } else if (dmc_control_ & 0x80) {
    dmc_irq_ = true;
  }
}

uint8_t NesFrame::ppu_status() {
  // The low five bits come from the last value written to any PPU port. Vblank is cleared only
  // after the status is built.
  uint8_t status = static_cast<uint8_t>((vblank_ ? 0x80 : 0) |
                                        (sprite0_hit_ ? 0x40 : 0) |
                                        (ppu_latch_ & 0x1F));
  vblank_ = false;
  return status;
}

uint8_t NesFrame::apu_status() {
  uint8_t status = static_cast<uint8_t>((dmc_irq_ ? 0x80 : 0) |
                                        (frame_irq_ ? 0x40 : 0) |
                                        (dmc_lines_ != 0 ? 0x10 : 0));
  // Reading clears the frame IRQ but not the DMC one, which only writes to $4010 or $4015 clear.
  frame_irq_ = false;
  return status;
}

uint8_t NesFrame::read_port(uint16_t address) {
  if (address < 0x4000) {
    // PPU registers repeat every 8 bytes, so $3FFA reads the status just as $2002 does.
    switch (address & 7) {
      case 2: return ppu_status();
      case 4: case 7: return unknown();
      default: return ppu_latch_;
    }
  }
  switch (address) {
    case 0x4015: return apu_status();
    case 0x4016: return controllers_.read(0);
    case 0x4017: return controllers_.read(1);
    default: return 0x40;  // open bus: the address's high byte
  }
}

void NesFrame::write_port(uint16_t address, uint8_t value) {
  if (address < 0x4000) {
    ppu_latch_ = value;
    if ((address & 7) == 0) ppu_ctrl_ = value;
    if ((address & 7) == 1) ppu_mask_ = value;
    return;
  }
  switch (address) {
    case 0x4010:
      dmc_control_ = value;
      if (!(value & 0x80)) dmc_irq_ = false;
      break;
    case 0x4013: dmc_length_ = value; break;
    case 0x4015:
      dmc_irq_ = false;
      // A clear bit 4 stops the sample. A set bit 4 restarts it only if none is playing, so a
      // sample in progress keeps its count.
      if (!(value & 0x10)) {
        dmc_lines_ = 0;
      } else if (dmc_lines_ == 0) {
        start_dmc();
      }
      break;
    case 0x4016: controllers_.write_strobe(value); break;
    case 0x4017:
      apu_frame_ = value;
      if (value & 0x40) frame_irq_ = false;
      break;
    default: break;
  }
}

void NesFrame::write_mapper(uint16_t address, uint8_t value) {
  if (kind_ == BoardKind::Mmc3 && address >= 0xC000) {
    // The mask keeps bits 13 to 15 and bit 0, so four registers repeat across $C000 to $FFFF. The
    // default case is an odd address in $E000 to $FFFF, which enables the IRQ.
    switch (address & 0xE001) {
      case 0xC000: latch_ = value; break;
      case 0xC001: reload_ = true; counter_ = 0; break;
      case 0xE000: mmc3_enabled_ = false; mmc3_pending_ = false; break;
      default: mmc3_enabled_ = true; break;
    }
  } else if (kind_ == BoardKind::Mmc5) {
    switch (address) {
      case 0x5203: compare_ = value; break;
      case 0x5204: mmc5_enabled_ = (value & 0x80) != 0; break;
      case 0x5205: factors_[0] = value; break;
      case 0x5206: factors_[1] = value; break;
      default: break;
    }
  }
}

bool NesFrame::read_mapper(uint16_t address, uint8_t* value) {
  if (kind_ != BoardKind::Mmc5 || address < 0x5204 || address > 0x5206) {
    return false;
  }
  // The power-on factors $FF and $FF give $FE01, so $5205 reads $01 and $5206 reads $FE.
  uint32_t product = uint32_t{factors_[0]} * factors_[1];
  if (address == 0x5204) {
    *value = static_cast<uint8_t>((mmc5_pending_ ? 0x80 : 0) |
                                  (in_frame_ ? 0x40 : 0));
    mmc5_pending_ = false;
  } else {
    *value = static_cast<uint8_t>(address == 0x5205 ? product : product >> 8);
  }
  return true;
}
