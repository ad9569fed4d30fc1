// The range written as 6502 assembler source.
#ifndef QUARNEL_LISTING_CODE_LISTING_H_
#define QUARNEL_LISTING_CODE_LISTING_H_

#include "job/job.h"
#include "listing/target_index.h"

// Writes the instructions that begin from `start` up to `finish` to the
// job's output, with labels and columns as the flags ask; `targets` says
// where labels stand (find_targets, when LABEL is set). Stops before an
// instruction that would run past the image's end. False (and nothing
// written) when no image is loaded.
// REQUIRES: the output is open.
bool list_code(Job& job, const TargetIndex& targets);

#endif  // QUARNEL_LISTING_CODE_LISTING_H_
