// Fuzzes the label file reader: any bytes as a Mesen or FCEUX label file;
// every name it keeps must be valid for ca65. The names then label a
// listing of a small program in both notations, with every column, so
// that no name or comment, however long, writes past a line.
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <vector>

#include "analysis/trace.h"
#include "listing/code_listing.h"
#include "listing/symbols.h"
#include "listing/user_names.h"
#include "testing/recording_host.h"

namespace {

// JSR $8006 / JMP $8000 / NOP / RTS / data, at $8000.
const uint8_t kProgram[] = {0x20, 0x06, 0x80, 0x4C, 0x00, 0x80,
                            0xEA, 0x60, 0x01, 0x02, 0x03, 0x04};

void list_with(const std::vector<Symbol>& symbols) {
  static RecordingHost* host = new RecordingHost();
  ByteView image{kProgram, sizeof kProgram};
  Segment segment = map_range(0, sizeof kProgram, 0x8000).segments[0];
  TraceInput input;
  input.labels = true;
  Analysis analysis = trace(image, segment, input);
  UserNames names;
  place_user_names(symbols, {NamedSegment{segment, &analysis}}, 0,
                   sizeof kProgram, symbols.size() % 2 == 1,
                   symbols.size() % 3 == 1 ? 4 : -1, &names);
  std::vector<const Dialect*> dialects(std::begin(kAssemblerDialects),
                                       std::end(kAssemblerDialects));
  dialects.push_back(&kListingDialect);
  for (const Dialect* dialect : dialects) {
    platform::Problem problem;
    Output output(host->open_output("/dev/null", false, nullptr, &problem),
                  Output::make_buffer());
    list_code(&output, image, analysis, *dialect,
              ListingOptions{true, true, true, -1, &names.per_segment[0]});
    output.close(&problem);
  }
}

}  // namespace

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
  list_with(symbols);
  return 0;
}
