// The labels a ca65 listing names but no listed line defines.
#ifndef QUARNEL_LISTING_EQUATES_H_
#define QUARNEL_LISTING_EQUATES_H_

#include <vector>

#include "analysis/analysis.h"
#include "base/output.h"
#include "listing/dialect.h"
#include "listing/names.h"

// One listed segment: its analysis and the bank its own labels name, or
// -1 (see ListingOptions::bank).
struct ListedSegment {
  const Analysis* analysis;
  int bank;
  const Names* names = nullptr;  // users' names there, or null
};

// Writes an equate ("JUMP0005 = $0005") for every label of the segments
// that no listed line defines, once each: the vectors' names, then the
// labels outside every segment and those inside each where no line
// starts, in address order (SUB, BRANCH, JUMP, DATA at one address).
// After the code, so each label is defined exactly once.
void write_equates(Output* output, const std::vector<ListedSegment>& segments,
                   const Dialect& dialect);

#endif  // QUARNEL_LISTING_EQUATES_H_
