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

bool finish_together(const std::vector<OutputFile*>& files, Problem* problem,
                     size_t* failed) {
  size_t done = 0;
  bool whole = true;
  for (size_t i = 0; i < files.size() && whole; ++i) {
    whole = files[i]->prepare(problem);
    *failed = i;
  }
  if (whole) {
    hold_stop_signals(true);
    for (; done < files.size() && whole; ++done) {
      whole = files[done]->finish(problem);
      *failed = done;
    }
    hold_stop_signals(false);
  }
  if (whole) return true;
  // The one that failed undid itself; the others have not begun.
  for (size_t i = done; i < files.size(); ++i) {
    Problem left;
    if (!files[i]->abandon(&left) && problem->aftermath.empty()) {
      problem->aftermath = left.aftermath;
    }
  }
  return false;
}

}  // namespace platform
