// Which host the program talks to: the native one unless a test says.
#include "platform/platform.h"

namespace platform {
namespace {
Host* installed = nullptr;
}  // namespace

const char* Host::build_date() { return __DATE__; }

const char* Host::build_time() { return __TIME__; }

Host& host() { return installed != nullptr ? *installed : native_host(); }

void install_host(Host* replacement) { installed = replacement; }

}  // namespace platform
