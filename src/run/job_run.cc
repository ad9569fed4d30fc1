#include "run/job_run.h"

#include "base/text.h"
#include "listing/code_listing.h"
#include "listing/data_listing.h"
#include "listing/label_targets.h"

namespace {

bool fail(Job& job, const std::string& cause) {
  job.failure_cause = cause;
  return false;
}

bool lists_code(const Job& job) {
  return !job.data_mode && (job.mode_6502 || !job.mode_r3000a);
}

// Opens "<output_dir>/<base_name>.s", with the host's separator.
bool open_default_output(Job& job) {
  OwnedText path =
      format_text("%s%c%s.%s", job.output_dir.get(), platform::kPathSeparator,
                  job.base_name.get(), "s");
  int error = 0;
  job.output = Output::open(path.c_str(), false, &error);
  if (job.output == nullptr) {
    return fail(job, format_text("cannot create \"%s\": %s", path.c_str(),
                                 platform::error_text(error))
                         .c_str());
  }
  if (job.output->is_file(job.image_identity)) {
    job.output.reset();
    return fail(job, format_text("the listing \"%s\" would replace the ROM "
                                 "image; name it with OUT",
                                 path.c_str())
                         .c_str());
  }
  return true;
}

// OUT and APPEND are checked by identity, however the path spells the ROM.
bool keeps_the_image(Job& job) {
  if (!job.output->is_file(job.image_identity)) return true;
  job.output.reset();
  return fail(job, format_text("the listing would write over the ROM image "
                               "\"%s\"; choose another %s",
                               job.image_path.c_str(), job.output_keyword)
                       .c_str());
}

void write_listing(Job& job, TargetIndex& targets) {
  if (job.data_mode) {
    list_data(job);
  } else if (lists_code(job)) {
    list_code(job, targets);
  }
}

bool fail_with_error(Job& job, const char* what, int error) {
  return fail(job,
              format_text("%s: %s", what, platform::error_text(error)).c_str());
}

}  // namespace

bool run_job(Job& job) {
  if (!job.loaded) {
    return fail(job, job.failure_cause.empty() ? "no ROM keyword was given"
                                               : job.failure_cause);
  }
  if (!job.output_failure.empty()) return fail(job, job.output_failure);
  // Everything that may run out of memory comes before any file changes.
  TargetIndex targets;
  if (lists_code(job) && job.labels && !find_targets(job, &targets)) {
    return fail(job, "not enough memory for the labels of this range");
  }
  bool ready =
      job.output == nullptr ? open_default_output(job) : keeps_the_image(job);
  if (!ready) return false;
  int error = 0;
  if (!job.output->begin(&error)) {
    job.output.reset();
    return fail_with_error(job, "cannot prepare the output", error);
  }
  write_listing(job, targets);
  Output* output = job.output.get();
  bool written = output->close(&error);
  job.output.reset();
  return written || fail_with_error(job, "cannot write the listing", error);
}
