// What every host shares: the build stamp and the native file openings.
#include "platform/platform.h"

namespace platform {

const char* Host::build_date() { return __DATE__; }

const char* Host::build_time() { return __TIME__; }

FILE* Host::open_for_reading(const char* path, Problem* problem) {
  return native_open_for_reading(path, problem);
}

std::unique_ptr<OutputFile> Host::open_output(const char* path, bool append,
                                              OutputGuard* guard,
                                              Problem* problem) {
  return native_open_output(path, append, guard, problem);
}

}  // namespace platform
