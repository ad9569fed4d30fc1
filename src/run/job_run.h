// The job run: the records of a job made in order, and its listing written.
#ifndef QUARNEL_RUN_JOB_RUN_H_
#define QUARNEL_RUN_JOB_RUN_H_

#include "platform/platform.h"
#include "run/request.h"

// Loads the ROM, maps and analyses the range, checks and opens the output
// and writes the listing. Everything that needs memory comes before any
// file changes, and a failure afterwards leaves the output as it was.
// False, with `problem`, when the job cannot run or its output cannot be
// written.
bool run_job(platform::Host& host, const Request& request,
             platform::Problem* problem);

#endif  // QUARNEL_RUN_JOB_RUN_H_
