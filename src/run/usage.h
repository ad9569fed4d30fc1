// What the console program says of itself: usage and version.
#ifndef QUARNEL_RUN_USAGE_H_
#define QUARNEL_RUN_USAGE_H_

#include <string>

#include "platform/platform.h"

// The text of --help, ending in a line end.
extern const char kUsageText[];

// The text of --help with CR LF line ends, for a message box.
std::string usage_for_box();

// One line for --version: the version and the date `host` was built.
std::string version_line(platform::Host& host);

// The words that ask for them; read only as the first argument. "/?"
// asks for help too, as Windows programs are asked.
bool asks_for_help(const char* argument);
bool asks_for_version(const char* argument);

#endif  // QUARNEL_RUN_USAGE_H_
