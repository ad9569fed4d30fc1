// The one straight sequence of a run.
#ifndef QUARNEL_RUN_RUN_SEQUENCE_H_
#define QUARNEL_RUN_RUN_SEQUENCE_H_

#include "platform/platform.h"
#include "run/arguments.h"

// The failure message, shown when the job fails.
extern const char kFailureMessage[];

// Runs one job from `arguments` with `host` as its outside world and
// returns the exit code: 0 for a job that ran, 1 when it failed and the
// failure message was shown. Nothing of the run outlives it.
int run_arguments(platform::Host& host, const ArgumentList& arguments);

// The same from a command-line text (the arguments after the program
// name), split as the host splits it; an empty text ends at once with 0.
// A first argument --help or /? (--version) shows the usage (the version
// line) in a message box instead, and gives 0.
int run_quarnel(platform::Host& host, const char* command_line);

#endif  // QUARNEL_RUN_RUN_SEQUENCE_H_
