// Labels for every place a traced program names by its address, so that a
// listing can write names where the bytes hold addresses: absolute reads
// into the segment, the entries of tables, and pointers loaded as two
// immediates and stored where the code uses a pointer.
#ifndef QUARNEL_ANALYSIS_ADDRESS_NAMING_H_
#define QUARNEL_ANALYSIS_ADDRESS_NAMING_H_

#include <cstdint>

#include "analysis/analysis.h"
#include "analysis/pointer_watch.h"
#include "image/byte_view.h"

// Gives every such place in `analysis` (traced, with labels) a label at
// the start of the line that holds it, notes the immediate pairs and the
// pointers `seen` by a run of the program (PRG offsets from `prg_first`;
// may be null), and marks the analysis as named.
void name_addresses(ByteView image, Analysis* analysis,
                    const PointerSightings* seen, uint32_t prg_first);

#endif  // QUARNEL_ANALYSIS_ADDRESS_NAMING_H_
