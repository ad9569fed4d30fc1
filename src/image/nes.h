// iNES and NES 2.0 files: the header, and where each part of the file
// lies and is seen by the CPU.
#ifndef QUARNEL_IMAGE_NES_H_
#define QUARNEL_IMAGE_NES_H_

#include <cstdint>
#include <string>

#include "image/byte_view.h"
#include "image/memory_map.h"
#include "platform/problem.h"

struct NesHeader {
  bool nes2 = false;
  uint64_t prg_size = 0;  // bytes
  uint64_t chr_size = 0;  // bytes; 0 for CHR RAM
  bool trainer = false;   // 512 bytes between the header and PRG
  uint32_t mapper = 0;
  // Bytes 7 to 15 hold something else (an old tool's signature, such as
  // "DiskDude!"): the mapper is byte 6's nibble alone, as emulators read it.
  bool archaic = false;
};

// Reads the 16-byte header of `image`, the file at `path`. False, with a
// problem that names the file and the offset, when it is not an iNES or
// NES 2.0 file or its sizes run past the file's end.
bool read_nes_header(ByteView image, const std::string& path,
                     NesHeader* header, platform::Problem* problem);

// The file `image` in file order: the header, the trainer, every PRG bank
// at its CPU window as the mapper shows it (a lone bank that is mirrored,
// where its reset vector points), CHR, and anything after it. Sets
// `known_mapper` false for a mapper the table does not know, whose banks
// are laid out as UxROM's.
MemoryMap map_nes(const NesHeader& header, ByteView image, bool* known_mapper);

// Lists PRG bank `bank` of `map` at `address`, and marks again which banks
// share a window. False, with why not in `why`, when there is no such bank
// it would not fit below $10000, or `address` is not on an 8 KiB boundary
// (for a bank of 8 KiB or more).
bool place_bank(uint32_t bank, uint32_t address, MemoryMap* map,
                std::string* why);

#endif  // QUARNEL_IMAGE_NES_H_
