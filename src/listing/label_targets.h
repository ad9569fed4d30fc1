// The two passes that find what JSR, JMP and the branches aim at.
#ifndef QUARNEL_LISTING_LABEL_TARGETS_H_
#define QUARNEL_LISTING_LABEL_TARGETS_H_

#include "job/job.h"

// Adds the range's branches, JMPs and JSRs to the job's counts.
// REQUIRES: the counts are 0. Moves `cursor`; leaves `start` and `org`.
bool count_targets(Job& job);

// Allocates the three target arrays at the counted sizes (none for a count
// of 0) and fills them in walk order, duplicates included.
// REQUIRES: count_targets has run on the same range.
bool collect_targets(Job& job);

#endif  // QUARNEL_LISTING_LABEL_TARGETS_H_
