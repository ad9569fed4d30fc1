// The keyword interpreter: the command line turned into the job.
#ifndef QUARNEL_RUN_KEYWORDS_H_
#define QUARNEL_RUN_KEYWORDS_H_

#include "job/job.h"
#include "run/about.h"
#include "run/arguments.h"

// Walks every argument once, each tested as a keyword in its own step
// (values included), and changes `job` accordingly; ABOUT shows the About
// text made of `host_info`. A value that is not a number is named to the
// user through the host and otherwise ignored.
void parse_keywords(Job& job, const ArgumentList& arguments,
                    const HostInfo& host_info);

#endif  // QUARNEL_RUN_KEYWORDS_H_
