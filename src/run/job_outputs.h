// Where a job writes: the listing and the exported label files, each
// opened so that it never replaces an input and is replaced whole.
#ifndef QUARNEL_RUN_JOB_OUTPUTS_H_
#define QUARNEL_RUN_JOB_OUTPUTS_H_

#include <memory>
#include <string>
#include <vector>

#include "analysis/cartridge.h"
#include "base/output.h"
#include "listing/label_export.h"
#include "listing/user_names.h"
#include "platform/platform.h"
#include "run/job_steps.h"
#include "run/request.h"

// The output at `path` for `request`; null, with `problem` set, where it
// may not or cannot be opened. `what` the output is, for messages.
std::unique_ptr<Output> open_output(platform::Host& host,
                                    const Request& request,
                                    const std::string& path, Inputs* inputs,
                                    platform::Problem* problem,
                                    const char* what = "the listing");

// With EXPORT: the label files (NES) and the hints file (TRACE; `seen`
// what ran or a log saw) beside the listing at `listing_path` (for a
// listing written directly, a device or a stream, where its default would
// stand), their texts in `exports` and their outputs opened. False, with
// `problem` set, where one cannot be opened or would be the listing.
bool open_exports(platform::Host& host, const Request& request,
                  const std::vector<Listed>& listed, const UserNames& names,
                  const PrgLog& seen, uint32_t image_size,
                  const std::string& listing_path, bool listing_is_direct,
                  Inputs* inputs,
                  std::vector<ExportedFile>* exports,
                  std::vector<std::unique_ptr<Output>>* outputs,
                  platform::Problem* problem);

#endif  // QUARNEL_RUN_JOB_OUTPUTS_H_
