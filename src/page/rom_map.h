// What a listing made of each byte of a segment, in runs: the map that
// the page draws of each bank.
#ifndef QUARNEL_PAGE_ROM_MAP_H_
#define QUARNEL_PAGE_ROM_MAP_H_

#include <cstdint>
#include <vector>

#include "analysis/analysis.h"
#include "image/code_data_log.h"

// Executed and Read where a log or a run saw the byte run or read; Code
// and Data where only the listing says so.
enum class ByteKind : uint8_t {
  Executed,
  Code,
  Read,
  Data,
  Text,
  Fill,
  Unknown,
  Hinted  // a user's hint said what the byte is
};
constexpr int kByteKinds = static_cast<int>(ByteKind::Hinted) + 1;

struct ByteRun {
  uint32_t position;  // in the segment
  uint32_t length;
  ByteKind kind;
};

struct RomMap {
  std::vector<ByteRun> runs;
  uint32_t bytes[kByteKinds] = {};  // of each kind
};

// The span's bytes (`bytes` its first; `seen` their code/data log flags,
// or null; `hinted` nonzero where a hint said what they are, or null) in
// runs of one kind, each at least
// `grain` bytes long but the last: a grain whose bytes are of several
// kinds takes the kind most of them are. Fills are runs of 16 equal bytes
// or more outside code, texts 4 printable characters or more, as the
// listing writes them.
RomMap map_bytes(const Analysis& analysis, const uint8_t* bytes,
                 const uint8_t* seen, const uint8_t* hinted, uint32_t grain);

// "code", "data", ...
const char* kind_name(ByteKind kind);

#endif  // QUARNEL_PAGE_ROM_MAP_H_
