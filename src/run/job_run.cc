#include "run/job_run.h"

#include <cerrno>
#include <string>

#include "base/text.h"
#include "listing/code_listing.h"
#include "listing/data_listing.h"
#include "listing/equates.h"
#include "listing/label_targets.h"

namespace {

bool fail(Job& job, const std::string& cause) {
  job.failure_cause = cause;
  return false;
}

bool fail_with_error(Job& job, const std::string& what, int error) {
  return fail(job, what + ": " + platform::error_text(error));
}

bool lists_code(const Job& job) {
  return !job.data_mode && (job.mode_6502 || !job.mode_r3000a);
}

bool lists_anything(const Job& job) {
  return job.data_mode || lists_code(job);
}

// The last OUT or APPEND, else "<output_dir>/<base_name>.s" with the
// host's separator.
std::string output_path(const Job& job) {
  if (job.output_keyword != nullptr) return job.output_path;
  return format_text("%s%c%s.%s", job.output_dir.get(),
                     platform::kPathSeparator, job.base_name.get(), "s")
      .c_str();
}

std::string quoted(const std::string& path) { return "\"" + path + "\""; }

// The output is compared with the ROM by identity, however the path spells
// it; when either identity cannot be read, nothing is written.
bool keeps_the_image(Job& job, const std::string& path) {
  bool exists = false;
  platform::FileIdentity identity{};
  int error = job.image_identity_error;
  if (error == 0 &&
      !platform::host().identify(path.c_str(), &exists, &identity, &error)) {
    if (error == 0) error = EIO;
  }
  if (error != 0) {
    return fail_with_error(
        job, "cannot tell whether " + quoted(path) + " is the ROM image",
        error);
  }
  if (!exists || !(identity == job.image_identity)) return true;
  if (job.output_keyword == nullptr) {
    return fail(job, "the listing " + quoted(path) +
                         " would replace the ROM image; name it with OUT");
  }
  return fail(job, "the listing would write over the ROM image " +
                       quoted(job.image_path) + "; choose another " +
                       job.output_keyword);
}

bool open_output(Job& job, const std::string& path) {
  bool append = job.output_keyword != nullptr &&
                std::string(job.output_keyword) == "APPEND";
  int error = 0;
  std::unique_ptr<platform::OutputFile> file =
      platform::host().open_output(path.c_str(), append, &error);
  if (file == nullptr) {
    return fail_with_error(job,
                           (append ? "cannot open " : "cannot create ") +
                               quoted(path) + (append ? " for appending" : ""),
                           error != 0 ? error : EIO);
  }
  job.output.reset(new Output(std::move(file)));
  return true;
}

// ca65 places code at 24-bit addresses: every listed byte must have one.
bool fits_ca65(const Job& job) {
  uint32_t size = static_cast<uint32_t>(job.image_size);
  uint32_t end = job.finish < size ? job.finish : size;
  uint64_t count = job.start < end ? end - job.start : 0;
  return uint64_t{job.org} + count <= uint64_t{kLastCa65Address} + 1 &&
         job.org <= kLastCa65Address;
}

// A range that lists nothing is most often a FINISH left out.
void warn_if_empty(const Job& job) {
  if (!lists_anything(job) || job.start < job.finish) return;
  platform::host().explain(
      format_text("the range is empty (START %X, FINISH %X); give FINISH, "
                  "e.g. FINISH 4010",
                  job.start, job.finish)
          .c_str());
}

void write_listing(Job& job, TargetIndex& targets) {
  if (job.data_mode) {
    list_data(job);
  } else if (lists_code(job)) {
    list_code(job, targets);
  }
}

}  // namespace

bool run_job(Job& job) {
  if (!job.loaded) {
    return fail(job, job.failure_cause.empty() ? "no ROM keyword was given"
                                               : job.failure_cause);
  }
  if (job.ca65 && lists_anything(job) && !fits_ca65(job)) {
    return fail(job, "CA65 cannot place addresses past $FFFFFF");
  }
  // Everything that may run out of memory comes before any file changes.
  TargetIndex targets;
  if (lists_code(job) && job.labels && !find_targets(job, &targets)) {
    return fail(job, "not enough memory for the labels of this range");
  }
  warn_if_empty(job);
  std::string path = output_path(job);
  if (!keeps_the_image(job, path) || !open_output(job, path)) return false;
  write_listing(job, targets);
  int error = 0;
  bool written = job.output->close(&error);
  job.output.reset();
  return written || fail_with_error(job, "cannot write " + quoted(path), error);
}
