// The labels a ca65 listing names but no listed instruction defines.
#ifndef QUARNEL_LISTING_EQUATES_H_
#define QUARNEL_LISTING_EQUATES_H_

#include "job/job.h"
#include "listing/target_index.h"

// ca65 addresses reach $FFFFFF; a branch beyond it (a target below 0
// wraps there too) is written as its raw bytes.
constexpr uint32_t kLastCa65Address = 0xFFFFFF;

// Writes "NAME = $VALUE" for every SUB, JUMP and BRANCH label that the
// listing refers to and that stands at no listed instruction, once each,
// in address order (SUB, BRANCH, JUMP at one address). Branches written
// as raw bytes refer to nothing.
// REQUIRES: the listing has run with `targets`, marking its starts.
void write_equates(const Job& job, const TargetIndex& targets);

#endif  // QUARNEL_LISTING_EQUATES_H_
