// The job's hints files: read before the map is made, placed after.
#ifndef QUARNEL_RUN_JOB_HINTS_H_
#define QUARNEL_RUN_JOB_HINTS_H_

#include <vector>

#include "analysis/cartridge.h"
#include "analysis/trace.h"
#include "image/hints.h"
#include "image/image.h"
#include "image/memory_map.h"
#include "listing/symbols.h"
#include "listing/user_names.h"
#include "platform/platform.h"
#include "run/job_outputs.h"
#include "run/request.h"

// What the hints say, placed in the image.
struct PlacedHints {
  PrgLog bytes;     // per PRG byte: data, code, entry points (hinted_log)
  TraceHints traced;  // routines and tables of addresses
  std::vector<Symbol> symbols;  // labels and comments, by PRG offset
};

// Reads every HINTS file in order, refusing one larger than any hints
// file, and adds their windows to `request`'s. False, with a problem that
// names the file (and the line), where one cannot be read.
bool read_hint_files(platform::Host& host, Request* request, Inputs* inputs,
                     std::vector<Hint>* hints, platform::Problem* problem);

// Places `hints` in the PRG banks of `map` (with NES) or in the file from
// START: each range in one bank or inside the file, each name one that
// the assemblers take. False, with a problem naming the file and line.
bool place_hints(const Request& request, const Image& image,
                 const MemoryMap& map, const std::vector<Hint>& hints,
                 PlacedHints* placed, platform::Problem* problem);

// Per listed segment, the first byte of each stretch that `hinted` (an
// analysis with hints) makes other than `bare` (the same without them):
// code where it was data, data where nothing was known... Segments the
// two placed apart are left out.
std::vector<std::vector<uint32_t>> hinted_stretches(
    const std::vector<Listed>& hinted, const std::vector<Listed>& bare);

// Says in the comment column of each of those lines that a hint decided
// it (after the user's own comment there).
void mark_hinted_lines(const std::vector<std::vector<uint32_t>>& stretches,
                       UserNames* names);

#endif  // QUARNEL_RUN_JOB_HINTS_H_
