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
};

// In address order; $4017 twice: JOY2 when read, APU_FRAME when written.
inline constexpr NesRegister kNesRegisters[] = {
    {0x2000, "PPUCTRL", false},    {0x2001, "PPUMASK", false},
    {0x2002, "PPUSTATUS", false},  {0x2003, "OAMADDR", false},
    {0x2004, "OAMDATA", false},    {0x2005, "PPUSCROLL", false},
    {0x2006, "PPUADDR", false},    {0x2007, "PPUDATA", false},
    {0x4000, "SQ1_VOL", false},    {0x4001, "SQ1_SWEEP", false},
    {0x4002, "SQ1_LO", false},     {0x4003, "SQ1_HI", false},
    {0x4004, "SQ2_VOL", false},    {0x4005, "SQ2_SWEEP", false},
    {0x4006, "SQ2_LO", false},     {0x4007, "SQ2_HI", false},
    {0x4008, "TRI_LINEAR", false}, {0x400A, "TRI_LO", false},
    {0x400B, "TRI_HI", false},     {0x400C, "NOISE_VOL", false},
    {0x400E, "NOISE_LO", false},   {0x400F, "NOISE_HI", false},
    {0x4010, "DMC_FREQ", false},   {0x4011, "DMC_RAW", false},
    {0x4012, "DMC_START", false},  {0x4013, "DMC_LEN", false},
    {0x4014, "OAMDMA", false},     {0x4015, "SND_CHN", false},
    {0x4016, "JOY1", false},       {0x4017, "JOY2", false},
    {0x4017, "APU_FRAME", true},
};

#endif  // QUARNEL_LISTING_NES_REGISTERS_H_
