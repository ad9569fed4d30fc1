// The NES's CPU address space below the cartridge's PRG ROM.
#ifndef QUARNEL_IMAGE_NES_MEMORY_H_
#define QUARNEL_IMAGE_NES_MEMORY_H_

#include <cstdint>

// 2 KiB of RAM, mirrored up to $2000.
const uint32_t kNesRamSize = 0x800;
const uint32_t kNesRamEnd = 0x2000;
// PPU, APU and controller registers from $2000 up to here.
const uint32_t kNesPortsEnd = 0x4020;
// 8 KiB of work (save) RAM, where the board shows no ROM.
const uint32_t kWorkRam = 0x6000;
const uint32_t kWorkRamSize = 0x2000;
const uint32_t kPrgWindow = 0x8000;

inline bool in_nes_ram(uint32_t address) { return address < kNesRamEnd; }
inline uint32_t nes_ram_index(uint32_t address) {
  return address & (kNesRamSize - 1);
}
inline bool in_nes_ports(uint32_t address) {
  return address >= kNesRamEnd && address < kNesPortsEnd;
}
inline bool in_work_ram(uint32_t address) {
  return address >= kWorkRam && address < kPrgWindow;
}
// Where a cartridge's registers may answer a write: $4020-$5FFF and the
// PRG ROM's window.
inline bool in_cartridge_registers(uint32_t address) {
  return address >= kPrgWindow ||
         (address >= kNesPortsEnd && address < kWorkRam);
}

#endif  // QUARNEL_IMAGE_NES_MEMORY_H_
