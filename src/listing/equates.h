// The labels a ca65 listing names but no listed instruction defines.
#ifndef QUARNEL_LISTING_EQUATES_H_
#define QUARNEL_LISTING_EQUATES_H_

#include "analysis/analysis.h"
#include "base/output.h"
#include "listing/dialect.h"

// Writes an equate ("JUMP0005 = $0005") for every label of the analysis
// where no instruction starts, in address order, SUB, BRANCH and JUMP at
// one address; after the code, so each label is defined exactly once.
void write_equates(Output* output, const Analysis& analysis,
                   const Dialect& dialect);

#endif  // QUARNEL_LISTING_EQUATES_H_
