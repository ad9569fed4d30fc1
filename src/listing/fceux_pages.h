// FCEUX's label files cut PRG into pages of 16 KiB ("game.nes.3.nl" is
// PRG bytes $C000-$FFFF) and give CPU addresses. A page holds one bank,
// part of one, or two 8 KiB banks; where both of those are listed at one
// window, the second is shown just above the first, as a 16 KiB page at
// that window would show it.
#ifndef QUARNEL_LISTING_FCEUX_PAGES_H_
#define QUARNEL_LISTING_FCEUX_PAGES_H_

#include <cstdint>

#include "image/memory_map.h"

const uint32_t kFceuxPage = 0x4000;

// The page of PRG byte `offset` (a file offset); PRG starts at file offset
// `prg_first`.
inline uint32_t fceux_page(uint32_t offset, uint32_t prg_first) {
  return (offset - prg_first) / kFceuxPage;
}

// The address the page files give the bank's first byte. `previous`: the
// PRG bank in front of it in the file, or null.
inline uint32_t fceux_address(const Segment& bank, const Segment* previous,
                              uint32_t prg_first) {
  bool stacked = previous != nullptr &&
                 fceux_page(previous->offset, prg_first) ==
                     fceux_page(bank.offset, prg_first) &&
                 previous->address == bank.address;
  return stacked ? bank.address + previous->size : bank.address;
}

#endif  // QUARNEL_LISTING_FCEUX_PAGES_H_
