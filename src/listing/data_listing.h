// The range written as one "#byte" line per byte.
#ifndef QUARNEL_LISTING_DATA_LISTING_H_
#define QUARNEL_LISTING_DATA_LISTING_H_

#include "job/job.h"

// Writes the header and a line for each byte from `start` up to `finish`,
// stopping at the image's end.
// REQUIRES: an image is loaded and the output is open.
void list_data(Job& job);

#endif  // QUARNEL_LISTING_DATA_LISTING_H_
