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

namespace {

// Keeps the first thing left behind.
void note_left(const Problem& left, Problem* problem) {
  if (problem->aftermath.empty()) problem->aftermath = left.aftermath;
}

// Prepares every file; false at the first that fails, which undid itself.
bool prepare_all(const std::vector<OutputFile*>& files, Problem* problem,
                 size_t* failed) {
  for (size_t i = 0; i < files.size(); ++i) {
    *failed = i;
    if (!files[i]->prepare(problem)) return false;
  }
  return true;
}

// Finishes every file; false at the first that fails, which undid itself,
// after putting back those finished before it.
bool finish_all(const std::vector<OutputFile*>& files, Problem* problem,
                size_t* failed) {
  for (size_t i = 0; i < files.size(); ++i) {
    *failed = i;
    if (files[i]->finish(problem)) continue;
    for (size_t back = i; back-- > 0;) {
      Problem left;
      if (!files[back]->unfinish(&left)) note_left(left, problem);
    }
    return false;
  }
  return true;
}

}  // namespace

bool finish_together(const std::vector<OutputFile*>& files, Problem* problem,
                     size_t* failed) {
  *failed = 0;
  hold_stop_signals(true);
  bool whole = prepare_all(files, problem, failed) &&
               finish_all(files, problem, failed);
  if (whole) {
    for (OutputFile* file : files) file->settle();
  } else {
    for (size_t i = 0; i < files.size(); ++i) {
      Problem left;
      if (i != *failed && !files[i]->abandon(&left)) note_left(left, problem);
    }
  }
  hold_stop_signals(false);
  return whole;
}

}  // namespace platform
