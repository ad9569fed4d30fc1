// Who refers to a routine or to data: the routines whose instructions
// name it, for the comment column of its line.
#ifndef QUARNEL_LISTING_REFERENCES_H_
#define QUARNEL_LISTING_REFERENCES_H_

#include <cstdint>
#include <string>
#include <unordered_map>

#include "analysis/analysis.h"
#include "image/byte_view.h"
#include "listing/names.h"

class References {
 public:
  // One walk over the analysis's instructions: each JSR's target and each
  // absolute operand that reads or writes a DATA label gets the routine
  // the instruction stands in (its SUB label, the user's name or the
  // vector's there; its address before any). `names` may be null; `bank`
  // as in ListingOptions.
  References(ByteView image, const Analysis& analysis, const Names* names,
             int bank);

  // "from SUBC01B, SUBC031 and 18 more" for the line at `position`, or
  // empty where nothing refers to it.
  std::string at(uint32_t position) const;

 private:
  struct Referrers {
    std::string first, second;
    uint32_t count = 0;     // distinct routines
    uint32_t last = ~0u;    // the routine counted last, by position
  };
  std::unordered_map<uint32_t, Referrers> by_position_;
};

#endif  // QUARNEL_LISTING_REFERENCES_H_
