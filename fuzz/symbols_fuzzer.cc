// Fuzzes the label file reader: any bytes as a Mesen or FCEUX label file;
// every name it keeps must be valid for ca65.
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "listing/symbols.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  std::unique_ptr<uint8_t[]> bytes(new uint8_t[size > 0 ? size : 1]);
  std::memcpy(bytes.get(), data, size);
  std::vector<Symbol> symbols;
  platform::Problem problem;
  const char* path = size > 0 && data[0] & 1 ? "f.nes.2.nl" : "f.mlb";
  if (!read_symbols(ByteView{bytes.get(), uint32_t(size)}, path, &symbols,
                    &problem)) {
    return 0;
  }
  for (const Symbol& symbol : symbols) {
    for (char c : symbol.name) {
      if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') {
        std::abort();
      }
    }
    if (valid_name(symbol.name) != symbol.name) std::abort();
  }
  return 0;
}
