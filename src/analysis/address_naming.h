// Labels for every place a traced program names by its address, so that a
// listing can write names where the bytes hold addresses: absolute reads
// into the segment, the entries of tables, and pointers loaded as two
// immediates and stored where the code uses a pointer.
#ifndef QUARNEL_ANALYSIS_ADDRESS_NAMING_H_
#define QUARNEL_ANALYSIS_ADDRESS_NAMING_H_

#include <cstdint>
#include <functional>
#include <vector>

#include "analysis/analysis.h"
#include "analysis/pointer_watch.h"
#include "image/byte_view.h"

// Gives every such place in `analysis` (traced, with labels) a label at
// the start of the line that holds it, notes the immediate pairs and the
// pointers `seen` by a run of the program (PRG offsets from `prg_first`;
// may be null), and marks the analysis as named.
struct NamingNeighbours {
  // Segments of their own (fixed banks) whose routines the code may call.
  std::vector<const Analysis*> fixed;
  // A place outside the segment that the bytes name: its address, and the
  // PRG bank a run saw there (-1: the fixed bank that holds it).
  struct Place {
    uint32_t address;
    int bank;
  };
  // Where such places go (may be null).
  std::vector<Place>* elsewhere = nullptr;
  // The switched PRG bank that holds an image offset, or -1.
  std::function<int(uint32_t)> switched_bank_at;
};
void name_addresses(ByteView image, Analysis* analysis,
                    const PointerSightings* seen, uint32_t prg_first,
                    const NamingNeighbours& neighbours = NamingNeighbours{});

// The line of `analysis` that holds `address` gets a label if it has none;
// a place nothing reached or read becomes data.
void label_line(Analysis* analysis, uint32_t address);

#endif  // QUARNEL_ANALYSIS_ADDRESS_NAMING_H_
