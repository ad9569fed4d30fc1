#include "image/memory_map.h"

MemoryMap map_range(uint32_t start, uint32_t finish, uint32_t org) {
  Segment segment;
  segment.offset = start;
  segment.size = finish - start;
  segment.address = org;
  return MemoryMap{{segment}};
}
