// The NES's own registers by their customary names: the PPU, OAM DMA, the
// APU and the controllers. The mappers' registers, written where the ROM
// is and so names for stores only, are in the board table
// (image/boards.h).
#ifndef QUARNEL_LISTING_NES_REGISTERS_H_
#define QUARNEL_LISTING_NES_REGISTERS_H_

#include <cstdint>

struct NesRegister {
  uint32_t address;
  const char* name;
  bool stored;  // the name of what a store there does, where a load differs
  const char* what;  // a few words of what it does
};

// In address order; $4017 twice: JOY2 when read, APU_FRAME when written.
inline constexpr NesRegister kNesRegisters[] = {
    {0x2000, "PPUCTRL", false, "PPU control: NMI, sprite size, tables"},
    {0x2001, "PPUMASK", false, "PPU mask: what is shown, colour effects"},
    {0x2002, "PPUSTATUS", false, "PPU status: vblank, sprite 0 hit"},
    {0x2003, "OAMADDR", false, "sprite memory address"},
    {0x2004, "OAMDATA", false, "sprite memory data"},
    {0x2005, "PPUSCROLL", false, "scroll position, X then Y"},
    {0x2006, "PPUADDR", false, "video memory address, high then low"},
    {0x2007, "PPUDATA", false, "video memory data"},
    {0x4000, "SQ1_VOL", false, "pulse 1: duty and volume"},
    {0x4001, "SQ1_SWEEP", false, "pulse 1: sweep"},
    {0x4002, "SQ1_LO", false, "pulse 1: period, low byte"},
    {0x4003, "SQ1_HI", false, "pulse 1: period, high bits, length"},
    {0x4004, "SQ2_VOL", false, "pulse 2: duty and volume"},
    {0x4005, "SQ2_SWEEP", false, "pulse 2: sweep"},
    {0x4006, "SQ2_LO", false, "pulse 2: period, low byte"},
    {0x4007, "SQ2_HI", false, "pulse 2: period, high bits, length"},
    {0x4008, "TRI_LINEAR", false, "triangle: linear counter"},
    {0x400A, "TRI_LO", false, "triangle: period, low byte"},
    {0x400B, "TRI_HI", false, "triangle: period, high bits, length"},
    {0x400C, "NOISE_VOL", false, "noise: volume"},
    {0x400E, "NOISE_LO", false, "noise: mode and period"},
    {0x400F, "NOISE_HI", false, "noise: length"},
    {0x4010, "DMC_FREQ", false, "DMC: IRQ, loop, rate"},
    {0x4011, "DMC_RAW", false, "DMC: direct level"},
    {0x4012, "DMC_START", false, "DMC: sample address"},
    {0x4013, "DMC_LEN", false, "DMC: sample length"},
    {0x4014, "OAMDMA", false, "copies a page to sprite memory"},
    {0x4015, "SND_CHN", false, "sound channels on, and their status"},
    {0x4016, "JOY1", false, "controller 1 (a write strobes both)"},
    {0x4017, "JOY2", false, "controller 2"},
    {0x4017, "APU_FRAME", true, "APU frame counter"},
};

#endif  // QUARNEL_LISTING_NES_REGISTERS_H_
