/*
 * Runs one job from a command line: it reaches the shared records and gathers the host facts,
 * parses the keywords and runs the job, and on failure shows the cause and the message.
 */
#include "frame/run_sequence.h"

#include "cmdline/arguments.h"
#include "cmdline/keywords.h"
#include "frame/about.h"
#include "frame/text.h"
#include "job/job.h"
#include "job/run.h"
#include "platform/platform.h"

const char kFailureMessage[] =
    "Something went wrong!\r\n\r\nPlease check the argument parameters and "
    "try again.";

void wire_records() {
  the_job();
  the_argument_list();
  the_host_info();
  collect_host_info();
}

int run_quarnel(const char* command_line) {
  if (command_line[0] == '\0') return 0;
  wire_records();
  parse_keywords(command_line);
  bool ran = run_job();
  Job& job = the_job();
  if (!ran) {
    if (job.failure_cause) {
      platform::host().explain_failure(job.failure_cause.get());
    }
    show_message("Quarnel", "%s", kFailureMessage);
  }
  // The job is reset whether or not it ran.
  reset_job(job);
  return ran ? 0 : 1;
}
