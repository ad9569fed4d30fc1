// What the analysis decided, as a hints file that HINTS reads back: a
// user corrects one line and runs again.
#ifndef QUARNEL_LISTING_HINTS_EXPORT_H_
#define QUARNEL_LISTING_HINTS_EXPORT_H_

#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "listing/names.h"

struct HintedSegment {
  const Analysis* analysis;  // a traced code segment
  const Names* names;        // users' names there, or null
  int bank;                  // its PRG bank with NES, or -1
  // What ran or a log saw there, per byte (LoggedAs bits), or null.
  const uint8_t* seen;
};

// The directives for `segments`, in file order, a bank's after its
// "window" line: each stretch of code, each table of addresses the
// listing names, the rest as data, and the users' names; each with a
// comment on where it came from. Lines end in CR LF.
std::string export_hints(const std::vector<HintedSegment>& segments);

#endif  // QUARNEL_LISTING_HINTS_EXPORT_H_
