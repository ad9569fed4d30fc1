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
#include "platform/platform.h"
#include "platform/problem.h"
#include "run/job_steps.h"
#include "run/request.h"

// What a build line must never write over: files by name, and, in the
// folder it runs in, by identity.
struct KeptFiles {
  platform::Host* host = nullptr;  // looks at files in `folder`; null: none
  std::string folder;
  std::vector<std::string> names;  // file names, without their folders
  std::vector<platform::FileIdentity> files;

  // Whether the build line may not write `name` in `folder`.
  bool holds(const std::string& name) const;
};

// The job's inputs and outputs: the listing at `listing_path` and its
// page and label files, all at `paths`.
KeptFiles kept_files(platform::Host& host, const Inputs& inputs,
                     const std::string& listing_path, bool listing_is_direct,
                     const std::vector<std::string>& paths);

// How to build the listing at `listing` ("-" or empty: a stream) back from
// the ROM at `rom`, run in its folder: the result goes beside the ROM's
// name ("game.rebuilt.nes"); in `parts` runs when there are any. No file
// it writes is one of `kept`, the listing or another it writes: such a
// name takes _2, _3... ("game_2.o"). Empty for the listing's own notation,
// and where no name is free within a thousand tries.
std::string build_command(const Dialect& dialect, const std::string& listing,
                          const std::string& rom, uint32_t parts,
                          const KeptFiles& kept);

// The bytes the listing shows.
uint64_t listed_bytes(const std::vector<Listed>& listed, uint32_t image_size);

// Whether its assembler builds the listing in parts, one run each, then
// joined (ACME past 64 KiB).
bool built_in_parts(const Request& request, const std::vector<Listed>& listed,
                    uint32_t image_size);

// "PRG bank 3 at $8000: " and why it sits there.
std::string bank_title(const Segment& segment);

// Whether `dialect` can place every byte of `segment` (ca65 below
// $1000000, the others code below $10000).
bool fits_assembler(const Segment& segment, uint32_t image_size,
                    const Dialect& dialect);

// Whether the listing fits what its assembler builds in one run (or in
// parts); false, with the assemblers that can build it, where not.
bool fits_one_run(const Request& request, const Image& image,
                  const std::vector<Listed>& listed,
                  platform::Problem* problem);

// Whether the listing, as it will be written, fits the memory its
// assembler holds the source in: written to nowhere first, so that no byte
// goes out (also to a stream) before it is known. False, with the
// assemblers that can build it, where not.
bool fits_source_memory(const Request& request, const Image& image,
                        const std::vector<Listed>& listed,
                        const UserNames& names, platform::Problem* problem);

// Writes the listing, its build line clear of `kept`; with `marks` (one
// per part of `listed`), where each line of code or data starts. Nothing
// where the request lists nothing (R3000A).
void write_listing(Output* output, const Request& request, const Image& image,
                   const std::string& listing_path,
                   const std::vector<Listed>& listed, const UserNames& names,
                   const KeptFiles& kept,
                   std::vector<std::vector<LineMark>>* marks = nullptr);

#endif  // QUARNEL_RUN_JOB_LISTING_H_
