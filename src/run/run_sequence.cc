/*
 * Turns a command line into an exit code: an empty one does nothing, help or version as the first
 * argument shows one message box, and anything else is parsed into a request and run as a job. A
 * failed job, or memory running out anywhere in that path, is explained through the host, then the
 * generic failure box is shown and 1 returned.
 */
#include "run/run_sequence.h"

#include <new>

#include "base/text.h"
#include "run/about.h"
#include "run/job_run.h"
#include "run/keywords.h"
#include "run/usage.h"

const char kFailureMessage[] =
    "Something went wrong!\r\n\r\nPlease check the argument parameters and "
    "try again.";

namespace {

// The specific cause goes out first; the box after it only tells the user to check the arguments.
int report_failure(platform::Host& host, const std::string& cause) {
  host.explain(cause.c_str());
  show_message(host, "Quarnel", "%s", kFailureMessage);
  return 1;
}

}  // namespace

int run_arguments(platform::Host& host, const ArgumentList& arguments) {
  try {
    HostInfo host_info = collect_host_info(host);
    Request request = parse_keywords(host, arguments, host_info);
    platform::Problem problem;
    if (run_job(host, request, &problem)) return 0;
    return report_failure(host, problem.message());
  } catch (const std::bad_alloc&) {
    // An output dropped on the way out is left as it was.
    return report_failure(host, "not enough memory to run this job");
  }
}

int run_quarnel(platform::Host& host, const char* command_line) {
  // An empty command line exits with 0 and shows nothing.
  if (command_line[0] == '\0') return 0;
  ArgumentList arguments = split_arguments(command_line);
  const char* first = argument_at(arguments, 0);
  if (asks_for_help(first)) {
    show_message(host, "Quarnel", "%s", usage_for_box().c_str());
    return 0;
  }
  if (asks_for_version(first)) {
    show_message(host, "Quarnel", "%s", version_line(host).c_str());
    return 0;
  }
  return run_arguments(host, arguments);
}
