// With HTML: the page beside the listing, made from the listing's text.
#ifndef QUARNEL_RUN_JOB_PAGE_H_
#define QUARNEL_RUN_JOB_PAGE_H_

#include <memory>
#include <string>
#include <vector>

#include "analysis/cartridge.h"
#include "base/output.h"
#include "image/image.h"
#include "listing/code_listing.h"
#include "platform/platform.h"
#include "run/job_steps.h"
#include "run/request.h"

// The page's output: `<listing without extension>.html` beside the
// listing at `listing_path` (where a listing written directly would stand
// by default), opened as the listing is, never over an input or the
// listing. Null with `problem` set where it cannot be.
std::unique_ptr<Output> open_page(platform::Host& host, const Request& request,
                                  const std::string& listing_path,
                                  bool listing_is_direct, Inputs* inputs,
                                  std::string* page_path,
                                  platform::Problem* problem);

// Writes the page of the listing `text`: its parts' maps from their
// analyses, `marks` (by index in `listed`), what `seen` saw run and read
// and what `hints` (may be null) decided, the registers of `mapper`.
void write_page_of(Output* output, const Request& request, const Image& image,
                   const std::vector<Listed>& listed,
                   const std::vector<std::vector<LineMark>>& marks,
                   const PrgLog& seen, const PrgLog* hints, int mapper,
                   const std::string& text);

#endif  // QUARNEL_RUN_JOB_PAGE_H_
