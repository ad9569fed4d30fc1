// Steps of a job that the stages share: failing with a message, and a
// stage that may run out of memory.
#ifndef QUARNEL_RUN_JOB_STEPS_H_
#define QUARNEL_RUN_JOB_STEPS_H_

#include <new>
#include <string>
#include <vector>

#include "image/image.h"
#include "platform/platform.h"
#include "platform/problem.h"

// Sets `problem` to `what` alone; false.
inline bool fail(platform::Problem* problem, const std::string& what) {
  *problem = platform::Problem();
  problem->what = what;
  return false;
}

// Runs `stage`; when memory runs out there, fails with `what`.
template <typename Stage>
bool within_memory(const char* what, platform::Problem* problem,
                   Stage stage) {
  try {
    return stage();
  } catch (const std::bad_alloc&) {
    return fail(problem, what);
  }
}

// The job's input files: no output may replace or append to one; and
// the outputs opened so far: no other output may be one of them.
struct Inputs {
  platform::OutputGuard guard;
  std::vector<std::string> roles;  // "ROM image", "label file", ...
  std::vector<std::string> paths;
  std::vector<std::string> output_roles;  // "the listing", ...
  std::vector<std::string> output_paths;
  platform::Problem unknown;  // why an input's identity could not be had
  bool all_known = true;

  void add(const Image& file, const char* role) {
    if (!file.identity_known) {
      all_known = false;
      unknown = file.identity_problem;
      return;
    }
    guard.inputs.push_back(file.identity);
    roles.push_back(role);
    paths.push_back(file.path);
  }
};


#endif  // QUARNEL_RUN_JOB_STEPS_H_
