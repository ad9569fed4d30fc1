// Where the image's bytes appear to the CPU.
#ifndef QUARNEL_IMAGE_MEMORY_MAP_H_
#define QUARNEL_IMAGE_MEMORY_MAP_H_

#include <cstdint>
#include <vector>

// A run of file offsets seen at consecutive CPU addresses. Offsets and
// addresses are unsigned 32-bit and do not wrap at $FFFF; `size` is taken
// as given (FINISH - START, modulo 2^32), so end() is always the offset
// where the listing stops, and a segment whose end lies at or below its
// offset lists nothing. Its bytes may lie past the image.
struct Segment {
  // What the bytes are: a range to list, a PRG bank, or a part of a file
  // that holds no 6502 code (PrgRest: PRG past its last whole bank).
  enum Content : uint8_t {
    Range,
    PrgBank,
    Header,
    Trainer,
    PrgRest,
    Chr,
    Rest,
    LoadAddress  // the first two bytes of a load-address file (PRG)
  };

  uint32_t offset = 0;
  uint32_t size = 0;
  uint32_t address = 0;  // of `offset`
  uint32_t bank = 0;
  Content content = Range;
  bool switched = false;  // a PRG bank that shares its window with others
  bool mirrored = false;  // a lone bank that shows again above it to $FFFF
  bool by_hand = false;   // the user chose its address (WINDOW)
  const char* placed = "";  // why a PRG bank sits at its address

  uint32_t end() const { return offset + size; }
  // How many of its bytes the image holds: those a listing shows.
  uint32_t bytes_in(uint32_t image_size) const {
    uint32_t last = end() < image_size ? end() : image_size;
    return offset < last ? last - offset : 0;
  }
};

// Whether two segments share CPU addresses.
inline bool windows_overlap(const Segment& a, const Segment& b) {
  return uint64_t{a.address} < uint64_t{b.address} + b.size &&
         uint64_t{b.address} < uint64_t{a.address} + a.size;
}

// Why a PRG bank sits where the mapper's layout puts it.
extern const char kSwitchedHere[];  // it shares its window with others
extern const char kFixedHere[];

// Marks each of `banks` switched where another of them shares its window,
// and not switched where none does; a bank the layout placed says so.
void mark_shared_windows(const std::vector<Segment*>& banks);

// The position in a bank of the byte the CPU sees at `address` while the
// bank sits at its listed address or at another window aligned to its
// size (a bank that runs at two windows). False where neither holds it.
inline bool position_in_bank(const Segment& bank, uint32_t address,
                             uint32_t* position) {
  if (address - bank.address < bank.size) {
    *position = address - bank.address;
    return true;
  }
  bool aligned = bank.size != 0 && (bank.size & (bank.size - 1)) == 0 &&
                 bank.address % bank.size == 0;
  if (!aligned || address > 0xFFFF || bank.address > 0xFFFF) return false;
  *position = address & (bank.size - 1);
  return true;
}

struct MemoryMap {
  std::vector<Segment> segments;
};

// START, FINISH and ORG: one segment.
MemoryMap map_range(uint32_t start, uint32_t finish, uint32_t org);

#endif  // QUARNEL_IMAGE_MEMORY_MAP_H_
