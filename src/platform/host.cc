// Which host the program talks to: the native one unless a test says.
#include "platform/platform.h"

namespace platform {
namespace {
Host* installed = nullptr;
}  // namespace

const char* Host::build_date() { return __DATE__; }

const char* Host::build_time() { return __TIME__; }

FILE* Host::open_for_reading(const char* path, std::string* problem) {
  return native_open_for_reading(path, problem);
}

bool Host::identify(const char* path, bool* exists, FileIdentity* identity,
                    int* error) {
  return native_identify(path, exists, identity, error);
}

std::unique_ptr<OutputFile> Host::open_output(const char* path, bool append,
                                              int* error) {
  return native_open_output(path, append, error);
}

Host& host() { return installed != nullptr ? *installed : native_host(); }

void install_host(Host* replacement) { installed = replacement; }

}  // namespace platform
