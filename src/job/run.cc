/*
 * Carries out the job once keywords have set it up. It checks that an image is loaded and opens
 * the default listing beside the ROM unless an output is already open. It writes the code or data
 * listing the mode flags select, then closes the output and turns any write or close failure into
 * the job's failure cause.
 */
#include "job/run.h"

#include "frame/text.h"
#include "job/job.h"
#include "job/output.h"
#include "listing/code_listing.h"
#include "listing/data_listing.h"

namespace {

bool fail(Job& job, const char* cause) {
  note_failure(job, cause);
  return false;
}

// True when the derived `path` names the file the image was loaded from.
bool names_the_image(const Job& job, const char* path) {
  int error = 0;
  FILE* existing = platform::open_derived(path, "rb", &error);
  // A path that cannot be opened, such as one not yet created, cannot be the ROM, so the listing
  // may go there.
  if (existing == nullptr) return false;
  platform::FileIdentity identity;
  // Volume and index identify the file on disk, so another spelling of the ROM's path is still
  // caught.
  bool same = platform::identity_of(existing, &identity) &&
              identity.volume == job.image_identity.volume &&
              identity.index == job.image_identity.index;
  std::fclose(existing);
  return same;
}

// Opens "<output_dir>\<base_name>.s" unless that is the ROM file itself.
bool open_default_output(Job& job) {
  OwnedText path =
      format_text("%s\\%s.%s", job.output_dir.get(), job.base_name.get(), "s");
  if (names_the_image(job, path.c_str())) {
    OwnedText cause = format_text(
        "the listing \"%s\" would replace the ROM image; name it with OUT",
        platform::host_path(path.c_str()).c_str());
    // reset_job clears failure_cause, so it must run before fail records the new cause.
    reset_job(job);
    return fail(job, cause.c_str());
  }
  int error = 0;
  FILE* stream = platform::open_derived(path.c_str(), "wb", &error);
  if (stream == nullptr) {
    OwnedText cause = format_text("cannot create \"%s\": %s",
                                  platform::host_path(path.c_str()).c_str(),
                                  platform::error_text(error));
    reset_job(job);
    return fail(job, cause.c_str());
  }
  replace_output(job, stream);
  return true;
}

void write_listing(Job& job) {
  // Without data mode, code is listed when 6502 mode is on or R3000A mode is off; R3000A mode
  // alone lists nothing here.
  if (job.data_mode) {
    list_data(job);
  } else if (job.mode_6502 || !job.mode_r3000a) {
    list_code(job);
  }
}

}  // namespace

bool run_job() {
  Job& job = the_job();
  if (!job.loaded) {
    return job.failure_cause ? false : fail(job, "no ROM keyword was given");
  }
  if (job.output == nullptr && !open_default_output(job)) return false;
  write_listing(job);
  int error = 0;
  if (!close_output(job, &error)) {
    OwnedText cause = format_text("cannot write the listing: %s",
                                  platform::error_text(error));
    return fail(job, cause.c_str());
  }
  return true;
}
