// Fuzzes the hints reader: any bytes as a hints file. What it reads is
// placed in a small program (plain at $0C00, and as an NES file of two
// banks), traced, and written back as hints, so that no place, table or
// name reaches outside the image and every write-back ends.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "analysis/cartridge.h"
#include "image/hints.h"
#include "image/memory_map.h"
#include "image/nes.h"
#include "listing/hints_export.h"
#include "run/job_hints.h"

namespace {

// JSR $0C06 / JMP $0C00 / NOP / RTS / a table / text.
const uint8_t kProgram[] = {0x20, 0x06, 0x0C, 0x4C, 0x00, 0x0C, 0xEA, 0x60,
                            0x00, 0x0C, 0x06, 0x0C, 0x41, 0x42, 0x00, 0xFF};

Image plain_image() {
  Image image;
  image.size = sizeof kProgram;
  image.bytes.reset(new uint8_t[image.size]);
  std::memcpy(image.bytes.get(), kProgram, image.size);
  return image;
}

// An iNES file of two 16 KiB banks (UxROM), the program at each bank's
// start and the vectors at its end.
Image nes_image() {
  Image image;
  image.size = 16 + 2 * 16384;
  image.bytes.reset(new uint8_t[image.size]());
  const uint8_t header[16] = {'N', 'E', 'S', 0x1A, 2, 0, 0x20};
  std::memcpy(image.bytes.get(), header, sizeof header);
  for (uint32_t bank = 0; bank < 2; ++bank) {
    uint8_t* prg = image.bytes.get() + 16 + bank * 16384;
    std::memcpy(prg, kProgram, sizeof kProgram);
    const uint8_t vectors[6] = {0x00, 0xC0, 0x00, 0xC0, 0x00, 0xC0};
    std::memcpy(prg + 16384 - 6, vectors, sizeof vectors);
  }
  return image;
}

void place_and_trace(const std::vector<Hint>& hints, bool nes) {
  Request request;
  request.nes = nes;
  request.trace = true;
  request.labels = true;
  request.hint_paths.assign(2, "f.hints");
  Image image = nes ? nes_image() : plain_image();
  MemoryMap map;
  if (nes) {
    NesHeader header;
    platform::Problem problem;
    if (!read_nes_header(image.view(), "f.nes", &header, &problem)) return;
    bool known = true;
    map = map_nes(header, image.view(), &known);
  } else {
    request.org = 0x0C00;
    request.finish = image.size;
    map = map_range(0, image.size, 0x0C00);
  }
  PlacedHints placed;
  platform::Problem problem;
  if (!place_hints(request, image, map, hints, &placed, &problem)) return;
  CartridgeOptions options;
  options.code = options.trace = options.labels = true;
  options.banks = nes;
  options.mapper = nes ? 2 : -1;
  options.name_addresses = true;
  options.hints = &placed.bytes;
  options.traced = placed.traced;
  std::vector<Listed> listed;
  for (const Segment& segment : map.segments) {
    listed.push_back(Listed{segment, nullptr});
  }
  CartridgeReport report;
  analyse_cartridge(image.view(), options, PrgLog(), &listed, &report);
  // The hints the analysis writes back: a few lines per stretch at most.
  std::vector<HintedSegment> segments;
  for (const Listed& part : listed) {
    if (part.analysis == nullptr) continue;
    segments.push_back(HintedSegment{part.analysis.get(), nullptr,
                                     nes ? int(part.segment.bank) : -1,
                                     nullptr});
  }
  if (export_hints(segments).size() > 64 * size_t{image.size}) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  // An exact-size copy, so a read past the file is caught.
  std::unique_ptr<uint8_t[]> bytes(new uint8_t[size > 0 ? size : 1]);
  std::memcpy(bytes.get(), data, size);
  std::vector<Hint> hints;
  platform::Problem problem;
  ByteView file{bytes.get(), uint32_t(size)};
  if (!read_hints(file, "f.hints", 0, &hints, &problem) ||
      !read_hints(file, "g.hints", 1, &hints, &problem)) {
    return 0;
  }
  place_and_trace(hints, false);
  place_and_trace(hints, true);
  return 0;
}
