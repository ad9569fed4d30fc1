// A segment written as one "#byte" line per byte.
#ifndef QUARNEL_LISTING_DATA_LISTING_H_
#define QUARNEL_LISTING_DATA_LISTING_H_

#include "base/output.h"
#include "image/byte_view.h"
#include "image/memory_map.h"
#include "listing/dialect.h"

// Writes the header and a line for each byte of `segment`, stopping at the
// image's end.
void list_data(Output* output, ByteView image, const Segment& segment,
               const Dialect& dialect);

// Writes a comment line, `title` and the file offset, then the bytes of
// `segment` as rows of sixteen: a part of a file that holds no code (a
// header, CHR).
void list_part(Output* output, ByteView image, const Segment& segment,
               const Dialect& dialect, const char* title);

#endif  // QUARNEL_LISTING_DATA_LISTING_H_
