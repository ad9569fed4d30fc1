// The range written as 6502 assembler source.
#ifndef QUARNEL_LISTING_CODE_LISTING_H_
#define QUARNEL_LISTING_CODE_LISTING_H_

#include "job/job.h"
#include "listing/target_index.h"

// Writes the instructions that begin from `start` up to `finish` to the
// job's output, with labels and columns as the flags ask; `targets` says
// where labels stand (find_targets, when LABEL is set) and learns where
// instructions start. With CA65 the listing is ca65 source, and with LABEL
// too every label it names is defined once. Stops before an instruction
// that would run past the image's end.
// REQUIRES: an image is loaded and the output is open.
void list_code(Job& job, TargetIndex& targets);

#endif  // QUARNEL_LISTING_CODE_LISTING_H_
