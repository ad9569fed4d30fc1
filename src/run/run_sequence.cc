#include "run/run_sequence.h"

#include <new>

#include "base/text.h"
#include "job/job.h"
#include "platform/platform.h"
#include "run/about.h"
#include "run/job_run.h"
#include "run/keywords.h"
#include "run/usage.h"

const char kFailureMessage[] =
    "Something went wrong!\r\n\r\nPlease check the argument parameters and "
    "try again.";

namespace {

int report_failure(const char* cause) {
  platform::host().explain(cause);
  show_message("Quarnel", "%s", kFailureMessage);
  return 1;
}

}  // namespace

int run_arguments(const ArgumentList& arguments) {
  try {
    HostInfo host_info;
    collect_host_info(host_info);
    Job job;
    parse_keywords(job, arguments, host_info);
    bool ran = run_job(job);
    if (!ran) report_failure(job.failure_cause.c_str());
    reset_job(job);
    return ran ? 0 : 1;
  } catch (const std::bad_alloc&) {
    // Nothing allocates once a listing has begun, so the job's files were
    // closed untouched on the way out.
    return report_failure("not enough memory to run this job");
  }
}

int run_quarnel(const char* command_line) {
  if (command_line[0] == '\0') return 0;
  ArgumentList arguments = split_arguments(command_line);
  const char* first = argument_at(arguments, 0);
  if (asks_for_help(first)) {
    show_message("Quarnel", "%s", usage_for_box().c_str());
    return 0;
  }
  if (asks_for_version(first)) {
    show_message("Quarnel", "%s", version_line().c_str());
    return 0;
  }
  return run_arguments(arguments);
}
