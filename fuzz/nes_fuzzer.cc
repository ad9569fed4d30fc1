// Fuzzes the iNES header reader and the map of the file's parts: any bytes
// as a file; every part of the map must lie inside it. The file's PRG is
// then run on the NES board for a few thousand instructions, under every
// mapper the board knows: no run may read outside PRG.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "analysis/board_run.h"
#include "image/nes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 22)) return 0;
  // An exact-size copy, so a read past the file is caught.
  std::unique_ptr<uint8_t[]> bytes(new uint8_t[size > 0 ? size : 1]);
  std::memcpy(bytes.get(), data, size);
  ByteView image{bytes.get(), static_cast<uint32_t>(size)};
  NesHeader header;
  platform::Problem problem;
  if (!read_nes_header(image, "fuzz.nes", &header, &problem)) return 0;
  bool known = true;
  uint64_t end = 0;
  for (const Segment& segment : map_nes(header, image, &known).segments) {
    if (segment.offset != end) std::abort();  // file order, no gaps
    end = uint64_t{segment.offset} + segment.size;
  }
  if (end != size) std::abort();
  const uint32_t first = header.trainer ? 16 + 512 : 16;
  ByteView prg{bytes.get() + first, static_cast<uint32_t>(header.prg_size)};
  static const uint32_t kMappers[] = {0, 1, 2, 3, 4, 7, 11, 34, 66};
  BoardRun run = run_board(prg, kMappers[header.mapper % 9], 4000);
  if (run.ran && run.seen.size() != prg.size) std::abort();
  return 0;
}
