// The keyword interpreter: the command line turned into the job.
#ifndef QUARNEL_RUN_KEYWORDS_H_
#define QUARNEL_RUN_KEYWORDS_H_

#include "run/arguments.h"
#include "job/job.h"

// Walks every argument once, each tested as a keyword in its own step
// (values included), and changes `job` accordingly. A value that is not a
// number is named to the user through the host and otherwise ignored.
void parse_keywords(Job& job, const ArgumentList& arguments);

#endif  // QUARNEL_RUN_KEYWORDS_H_
