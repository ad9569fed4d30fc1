// The listing itself: the prologue, every part of the map in its
// notation, and the equates.
#ifndef QUARNEL_RUN_JOB_LISTING_H_
#define QUARNEL_RUN_JOB_LISTING_H_

#include <string>
#include <vector>

#include "analysis/cartridge.h"
#include "base/output.h"
#include "image/image.h"
#include "listing/code_listing.h"
#include "listing/user_names.h"
#include "run/request.h"

// The bytes the listing shows.
uint64_t listed_bytes(const std::vector<Listed>& listed, uint32_t image_size);

// Whether its assembler builds the listing in parts, one run each, then
// joined (ACME past 64 KiB).
bool built_in_parts(const Request& request, const std::vector<Listed>& listed,
                    uint32_t image_size);

// "PRG bank 3 at $8000: " and why it sits there.
std::string bank_title(const Segment& segment);

// Writes the listing; with `marks` (one per part of `listed`), where each
// line of code or data starts.
void write_listing(Output* output, const Request& request, const Image& image,
                   const std::string& listing_path,
                   const std::vector<Listed>& listed, const UserNames& names,
                   std::vector<std::vector<LineMark>>* marks = nullptr);

#endif  // QUARNEL_RUN_JOB_LISTING_H_
