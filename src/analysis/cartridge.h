// The analysis of everything a job lists: each code segment swept or
// traced, traces carried across banks where code leaves one for another,
// and labels handed to the fixed bank that defines them. One stage, one
// record per segment for the listing.
#ifndef QUARNEL_ANALYSIS_CARTRIDGE_H_
#define QUARNEL_ANALYSIS_CARTRIDGE_H_

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "analysis/analysis.h"
#include "analysis/trace.h"
#include "image/byte_view.h"
#include "image/code_data_log.h"
#include "image/memory_map.h"

// A code/data log and the file offset of the first PRG byte it covers.
struct PrgLog {
  CodeDataLog log;
  uint32_t first = 0;
  bool present = false;

  // The log's bytes for the part of `segment` the image holds, or null
  // where it covers none.
  const uint8_t* of(const Segment& segment, uint32_t image_size) const {
    if (!present || segment.offset < first) return nullptr;
    uint64_t end =
        uint64_t{segment.offset - first} + segment.bytes_in(image_size);
    return end <= log.prg.size() ? &log.prg[segment.offset - first] : nullptr;
  }
};

// A segment of the map and its analysis (null where it lists no code).
struct Listed {
  Segment segment;
  std::unique_ptr<Analysis> analysis;
};

// What the keywords ask of the analysis.
struct CartridgeOptions {
  bool code = false;    // a code listing: segments that hold code are analysed
  bool trace = false;
  bool labels = false;
  bool banks = false;   // an iNES file: labels go to the fixed banks
  int mapper = -1;      // for bank switches, or -1
  InstructionSet set = InstructionSet::Documented;
  std::vector<uint32_t> entries;  // more entry points, CPU addresses
  // Entry points in one PRG bank: the bank, and a CPU address in it.
  std::vector<std::pair<uint32_t, uint32_t>> bank_entries;
  // With trace and labels: label every place the program names by its
  // address, for a listing that writes names there (CA65).
  bool name_addresses = false;
  // With trace and a mapper: instructions to run the whole program for on
  // an NES board before tracing, or 0 for no run.
  uint64_t run_budget = 0;
  // Keep what a log or the run saw (CartridgeReport::seen), for a page.
  bool keep_seen = false;
  // What the user's hints say of PRG bytes, over what a log or the run
  // saw (hinted_log), or null; and the routines they describe.
  const PrgLog* hints = nullptr;
  TraceHints traced;
};

// `log` with the hints over it: data where they say data, code and entry
// points where they say code.
PrgLog hinted_log(const PrgLog& log, const PrgLog& hints);

// What the analysis found that the user should hear of.
struct CartridgeReport {
  // What showed unofficial opcodes run, so that they were decoded.
  enum Evidence : uint8_t { NoUnofficial, LoggedUnofficial, RanUnofficial };
  Evidence unofficial = NoUnofficial;
  uint32_t unofficial_at = 0;  // the first, as a CPU address
  // With keep_seen, what ran and what was read, as a log: the code/data
  // log given with the run of the program merged into it.
  PrgLog seen;
};

// Whether the segment holds 6502 code: a range or a PRG bank.
bool holds_code(const Segment& segment);

// Analyses every code segment of `listed` (made from the map, analyses
// null) as `options` ask, with `log` where present. A run of the program
// may move PRG banks to the windows where they ran. Where a log or the run
// shows unofficial opcodes run, they are decoded even when `options` asks
// for the documented set alone, and `report` says so. Throws
// std::bad_alloc when memory runs out.
void analyse_cartridge(ByteView image, const CartridgeOptions& options,
                       const PrgLog& log, std::vector<Listed>* listed,
                       CartridgeReport* report);

#endif  // QUARNEL_ANALYSIS_CARTRIDGE_H_
