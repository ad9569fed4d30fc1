// What a listing made of each byte of a segment, in runs: the map that
// the page draws of each bank.
#ifndef QUARNEL_PAGE_ROM_MAP_H_
#define QUARNEL_PAGE_ROM_MAP_H_

#include <cstdint>
#include <vector>

#include "analysis/analysis.h"

enum class ByteKind : uint8_t { Code, Data, Text, Fill, Unknown };
constexpr int kByteKinds = static_cast<int>(ByteKind::Unknown) + 1;

struct ByteRun {
  uint32_t position;  // in the segment
  uint32_t length;
  ByteKind kind;
};

struct RomMap {
  std::vector<ByteRun> runs;
  uint32_t bytes[kByteKinds] = {};  // of each kind
};

// The span's bytes (`bytes` its first) in runs of one kind, each at least
// `grain` bytes long but the last: a grain whose bytes are of several
// kinds takes the kind most of them are. Fills are runs of 16 equal bytes
// or more outside code, texts 4 printable characters or more, as the
// listing writes them.
RomMap map_bytes(const Analysis& analysis, const uint8_t* bytes,
                 uint32_t grain);

// "code", "data", ...
const char* kind_name(ByteKind kind);

#endif  // QUARNEL_PAGE_ROM_MAP_H_
