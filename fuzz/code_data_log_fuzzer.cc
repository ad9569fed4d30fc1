// Fuzzes the code/data log reader: any bytes as a log of a ROM whose PRG
// and CHR sizes come from the first two bytes.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "image/code_data_log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2 || size > (1u << 20)) return 0;
  uint32_t prg = data[0] * 16u, chr = data[1] * 8u;
  std::vector<uint8_t> rom(prg + chr, 0xEA);
  // An exact-size copy, so a read past the log is caught.
  size_t length = size - 2;
  std::unique_ptr<uint8_t[]> bytes(new uint8_t[length > 0 ? length : 1]);
  std::memcpy(bytes.get(), data + 2, length);
  CodeDataLog log;
  platform::Problem problem;
  if (read_code_data_log(ByteView{bytes.get(), uint32_t(length)}, "f.cdl",
                         prg, chr, ByteView{rom.data(), prg + chr}, &log,
                         &problem) &&
      log.prg.size() != prg) {
    std::abort();
  }
  return 0;
}
