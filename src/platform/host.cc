// Which host the program talks to: the native one unless a test says.
#include "platform/platform.h"

namespace platform {
namespace {
Host* installed = nullptr;
}  // namespace

Host& host() { return installed != nullptr ? *installed : native_host(); }

void install_host(Host* replacement) { installed = replacement; }

}  // namespace platform
