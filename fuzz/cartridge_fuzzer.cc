// Fuzzes whole NES cartridges through NES TRACE LABEL CA65 COMMENT EXPORT:
// the program's run on the NES board, the pointers and banks it finds,
// the names they give, both listings and the exported label files. The
// input is the PRG (16 KiB to 64 KiB, zero-padded); its first byte picks a
// mapper the board knows.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/sandbox.h"
#include "run/run_sequence.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 0x10000) return 0;
  static SandboxHost* host = new SandboxHost();
  static const uint8_t kMappers[] = {0, 1, 2, 3, 4, 7, 11, 34, 66};
  uint8_t mapper = kMappers[data[0] % sizeof kMappers];
  size_t banks = size <= 0x4000 ? 1 : size <= 0x8000 ? 2 : 4;
  std::string file = std::string("NES\x1A", 4);
  file += static_cast<char>(banks);
  file += '\0';
  file += static_cast<char>((mapper & 0x0F) << 4);
  file += static_cast<char>(mapper & 0xF0);
  file += std::string(8, '\0');
  std::string prg(reinterpret_cast<const char*>(data), size);
  prg.resize(banks * 0x4000, '\0');
  host->set_image(file + prg);
  host->clear_outputs();
  for (const char* notation : {"", " CA65"}) {
    run_quarnel(*host, (std::string("ROM game.nes NES TRACE LABEL COMMENT "
                                     "EXPORT OUT game.s") +
                        notation)
                           .c_str());
  }
  host->boxes.clear();
  host->explanations.clear();
  return 0;
}
