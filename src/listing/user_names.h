// Users' names from label files, placed at the listed segments' lines.
#ifndef QUARNEL_LISTING_USER_NAMES_H_
#define QUARNEL_LISTING_USER_NAMES_H_

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "analysis/analysis.h"
#include "image/memory_map.h"
#include "listing/names.h"
#include "listing/symbols.h"

// Users' names resolved to the listed segments: the names at their own
// places, and those at addresses no segment holds alone.
struct UserNames {
  std::vector<Names> per_segment;  // one per listed segment
  std::unordered_map<uint32_t, std::string> elsewhere;
  std::unordered_map<uint32_t, std::string> stored_elsewhere;
  std::vector<std::pair<uint32_t, std::string>> equates;  // for ca65
  // The file and line of each symbol that names no place the listing
  // has: a PRG offset past the PRG, a bank the ROM does not hold, a type
  // of line no listing uses.
  std::vector<std::pair<int, int>> nowhere;
};

// A listed segment and its analysis (null where it lists no code).
struct NamedSegment {
  Segment segment;
  const Analysis* analysis;
};

// Places `symbols` (in the order the files gave them) at `segments`; PRG
// offsets count from `prg_first`. Every name comes out once: a name given
// twice, or one that the listing makes itself (SUBC01B, RESET) for
// another place, gets a number ("_2"). Linear in the symbols.
// With `nes_registers`, the NES's registers get their customary names
// too, where the user gave none, and so do the registers of `mapper`
// where it has well-known ones (names for stores only).
void place_user_names(const std::vector<Symbol>& symbols,
                      const std::vector<NamedSegment>& segments,
                      uint32_t prg_first, uint32_t image_size,
                      bool nes_registers, int mapper, UserNames* names);

#endif  // QUARNEL_LISTING_USER_NAMES_H_
