// The two passes that find what JSR, JMP and the branches aim at.
#ifndef QUARNEL_LISTING_LABEL_TARGETS_H_
#define QUARNEL_LISTING_LABEL_TARGETS_H_

#include "job/job.h"
#include "listing/target_index.h"

// Adds the range's branches, JMPs and JSRs to the job's counts.
// REQUIRES: the counts are 0. Moves `cursor`; leaves `start` and `org`.
void count_targets(Job& job);

// Allocates the three target arrays at the counted sizes (none for a count
// of 0) and fills them in walk order, duplicates included. False when the
// arrays do not fit in memory. REQUIRES: count_targets has run.
bool collect_targets(Job& job);

// Runs both passes and indexes their targets for the listing. False when
// memory runs out; nothing has been written then.
bool find_targets(Job& job, TargetIndex* index);

#endif  // QUARNEL_LISTING_LABEL_TARGETS_H_
