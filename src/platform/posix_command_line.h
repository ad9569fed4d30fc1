// Building the command-line text a Windows program would receive.
#ifndef QUARNEL_PLATFORM_POSIX_COMMAND_LINE_H_
#define QUARNEL_PLATFORM_POSIX_COMMAND_LINE_H_

#include <string>

namespace platform {

// Joins `count` arguments into one text that split_command_line splits
// back into the same arguments. Only a double quote inside argument 0,
// which follows the program-name rule, cannot come back.
std::string command_line_of(int count, const char* const* arguments);

}  // namespace platform

#endif  // QUARNEL_PLATFORM_POSIX_COMMAND_LINE_H_
