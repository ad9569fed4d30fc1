// A segment written as 6502 assembler source, as its analysis says.
#ifndef QUARNEL_LISTING_CODE_LISTING_H_
#define QUARNEL_LISTING_CODE_LISTING_H_

#include "analysis/analysis.h"
#include "base/output.h"
#include "image/byte_view.h"
#include "listing/banked_names.h"
#include "listing/dialect.h"
#include "listing/names.h"

#include <vector>

// Where a line of a listing starts: its first byte's position in the
// segment, and the offset in the output.
struct LineMark {
  uint32_t position;
  uint64_t offset;
};

// What the user asked of a listing's columns.
struct ListingOptions {
  bool labels = false;    // the analysis's labels, and labels as operands
  bool comments = false;  // a comment column behind every instruction
  bool addresses = false;  // address and offset in it (with comments)
  // The bank whose number the labels of the segment's own addresses carry
  // ("SUB03_8123"), where other banks share those addresses; or -1.
  int bank = -1;
  // Users' names and comments (SYMBOLS), or null.
  const Names* names = nullptr;
  // The other segments' labels, for calls into a shared window; or null.
  const BankedNames* banked = nullptr;
  // Where each line of code or data starts, for a page that links to
  // them; or null.
  std::vector<LineMark>* marks = nullptr;
};

// Writes the org line and then every instruction the analysis marks, in
// `dialect`, to `output`; a traced analysis's other bytes as data rows.
// An instruction that runs past the image is left out, or in ca65 cut to
// the bytes there are. The prologue and the equates are the caller's
// (see equates.h).
void list_code(Output* output, ByteView image, const Analysis& analysis,
               const Dialect& dialect, const ListingOptions& options);

#endif  // QUARNEL_LISTING_CODE_LISTING_H_
