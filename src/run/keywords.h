// The keyword interpreter: the command line turned into a request.
#ifndef QUARNEL_RUN_KEYWORDS_H_
#define QUARNEL_RUN_KEYWORDS_H_

#include "platform/platform.h"
#include "run/about.h"
#include "run/arguments.h"
#include "run/request.h"

// Walks every argument once, each tested as a keyword in its own step
// (values included), and returns what they ask for; a later keyword
// overrides an earlier one. ABOUT shows the About text made of
// `host_info` at once. A value that is not a number, and an argument that
// is neither a keyword nor a value, is named to the user through `host`
// and otherwise ignored. Nothing is opened or read.
Request parse_keywords(platform::Host& host, const ArgumentList& arguments,
                       const HostInfo& host_info);

#endif  // QUARNEL_RUN_KEYWORDS_H_
