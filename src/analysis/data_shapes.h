// What data bytes look like: text, and the reach of a table that code
// reads through an index.
#ifndef QUARNEL_ANALYSIS_DATA_SHAPES_H_
#define QUARNEL_ANALYSIS_DATA_SHAPES_H_

#include <cstdint>
#include <vector>

#include "analysis/analysis.h"
#include "image/byte_view.h"

// Whether `length` bytes read as text: letters, digits and spaces for the
// most part, letters among them (or digits only), no letter over and over
// (a sample of $55 is "UUUU", not text), and not rising or falling
// throughout as a table does.
bool reads_as_text(const uint8_t* bytes, uint32_t length);

// Per position of the span: whether code of the segment may read it
// through an absolute,X or ,Y address, from the address on for 256 bytes
// or up to code. `image` holds the segment's bytes.
std::vector<bool> read_through_index(const Analysis& analysis, ByteView image);

#endif  // QUARNEL_ANALYSIS_DATA_SHAPES_H_
