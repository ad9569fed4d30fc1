/*
 * Builds the one-segment map for a START/FINISH/ORG range, and recomputes which PRG banks share a
 * CPU window.
 */
#include "image/memory_map.h"

MemoryMap map_range(uint32_t start, uint32_t finish, uint32_t org) {
  Segment segment;
  segment.offset = start;
  segment.size = finish - start;
  segment.address = org;
  return MemoryMap{{segment}};
}

const char kSwitchedHere[] = "one of the banks switched in here";
const char kFixedHere[] = "fixed here";

void mark_shared_windows(const std::vector<Segment*>& banks) {
  for (Segment* bank : banks) {
    bank->switched = false;
    for (const Segment* other : banks) {
      if (other != bank && windows_overlap(*bank, *other)) {
        bank->switched = true;
      }
    }
    // Pointers are compared here, so only a reason set from these two constants follows the new
    // flag; a reason such as "placed here by WINDOW" stays.
    if (bank->placed == kSwitchedHere || bank->placed == kFixedHere) {
      bank->placed = bank->switched ? kSwitchedHere : kFixedHere;
    }
  }
}
