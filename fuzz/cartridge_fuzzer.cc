// Fuzzes whole NES cartridges through NES TRACE LABEL CA65 COMMENT EXPORT:
// the program's run on the NES board, the pointers and banks it finds,
// the names they give, the listing (plain or CA65) and the label files. The
// input is a whole iNES or NES 2.0 file, or else the PRG (16 KiB to 64 KiB,
// zero-padded) whose first byte picks a mapper the board knows. The board
// runs two frames, so that thousands of inputs run in seconds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/sandbox.h"
#include "run/run_sequence.h"

namespace {

// The input as an iNES file when it is one; else the PRG behind a header.
std::string cartridge_of(const uint8_t* data, size_t size) {
  std::string input(reinterpret_cast<const char*>(data), size);
  if (input.compare(0, 4, std::string("NES\x1A", 4)) == 0) return input;
  static const uint8_t kMappers[] = {0, 1, 2, 3, 4, 7, 11, 34, 66};
  uint8_t mapper = kMappers[data[0] % sizeof kMappers];
  size_t banks = size <= 0x4000 ? 1 : size <= 0x8000 ? 2 : 4;
  std::string file = std::string("NES\x1A", 4);
  file += static_cast<char>(banks);
  file += '\0';
  file += static_cast<char>((mapper & 0x0F) << 4);
  file += static_cast<char>(mapper & 0xF0);
  file += std::string(8, '\0');
  input.resize(banks * 0x4000, '\0');
  return file + input;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 0x11000) return 0;  // 64 KiB with header, trainer
  static SandboxHost* host = new SandboxHost();
  host->set_image(cartridge_of(data, size));
  host->clear_outputs();
  // The last byte picks the notation: one job per input.
  const char* notation = (data[size - 1] & 1) != 0 ? " CA65" : "";
  run_quarnel(*host, (std::string("ROM game.nes NES TRACE FRAMES 2 LABEL "
                                   "COMMENT EXPORT OUT game.s") +
                      notation)
                         .c_str());
  host->boxes.clear();
  host->explanations.clear();
  return 0;
}
