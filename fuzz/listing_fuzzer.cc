// Fuzzes the sweep, the tracer, the run of a plain program and the
// listings, in every dialect and instruction set, over any image, range
// and options. Input: start, finish, org (4 bytes each, little-endian), a
// flags byte, then the image.
#include <cstdint>
#include <cstring>
#include <memory>

#include "analysis/flat_run.h"
#include "analysis/sweep.h"
#include "analysis/trace.h"
#include "listing/code_listing.h"
#include "listing/data_listing.h"
#include "testing/recording_host.h"

namespace {

uint32_t read32(const uint8_t* bytes) {
  return bytes[0] | bytes[1] << 8 | bytes[2] << 16 |
         static_cast<uint32_t>(bytes[3]) << 24;
}

// Raw 32-bit values reach the edges; reduced ones land in and around the
// image, where the interesting limits are.
uint32_t position(uint32_t raw, bool keep_raw, uint32_t image_size) {
  return keep_raw ? raw : raw % (image_size + 4);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 13 || size > (1u << 20)) return 0;
  static RecordingHost* host = new RecordingHost();
  uint8_t flags = data[12];
  uint32_t image_size = static_cast<uint32_t>(size - 13);
  // An exact-size copy, so a read past the image is caught.
  std::unique_ptr<uint8_t[]> bytes(new uint8_t[image_size > 0 ? image_size : 1]);
  std::memcpy(bytes.get(), data + 13, image_size);
  ByteView image{bytes.get(), image_size};
  uint32_t start = position(read32(data), flags & 0x10, image_size);
  uint32_t finish = position(read32(data + 4), flags & 0x20, image_size);
  Segment segment = map_range(start, finish, read32(data + 8)).segments[0];
  ListingOptions options{(flags & 1) != 0, (flags & 2) != 0, (flags & 4) != 0};
  // An assembler's notation, picked by the address's top byte.
  const size_t assemblers = sizeof kAssemblerDialects / sizeof(Dialect*);
  const Dialect& dialect = (flags & 8)
                               ? *kAssemblerDialects[data[11] % assemblers]
                               : kListingDialect;
  platform::Problem problem;
  Output output(host->open_output("/dev/null", false, nullptr, &problem),
                Output::make_buffer());
  // Traced with an entry point from the flags' byte as well.
  // The instruction set by the org's third byte.
  const InstructionSet set = static_cast<InstructionSet>(data[10] % 3);
  TraceInput input;
  input.entries = {segment.address + flags};
  input.labels = options.labels;
  input.mapper = (flags & 0x80) ? 2 : -1;
  input.set = set;
  // A program that is no cartridge runs first, its run the trace's log.
  BoardRun run;
  uint32_t held = segment.bytes_in(image_size);
  if ((flags & 0xC0) == 0x40 && held > 0) {
    run = run_flat(ByteView{bytes.get() + segment.offset, held},
                   segment.address, input.entries, set, 20000);
    if (run.ran) input.log = run.seen.data();
  }
  Analysis analysis = (flags & 0x40)
                          ? trace(image, segment, input)
                          : sweep(image, segment, options.labels, set);
  list_code(&output, image, analysis, dialect, options);
  list_data(&output, image, segment, dialect);
  output.close(&problem);
  return 0;
}
