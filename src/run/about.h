// Host facts gathered at start-up, and the About text built from them.
#ifndef QUARNEL_RUN_ABOUT_H_
#define QUARNEL_RUN_ABOUT_H_

#include <cstdint>
#include <functional>
#include <string>

#include "platform/platform.h"

struct HostInfo {
  std::string computer_name;     // empty when the host cannot give it
  const char* os_name = nullptr;  // one of the known names, or none
};

// Asks `host` for its release and name; called once, as a run starts.
HostInfo collect_host_info(platform::Host& host);

// Asks whether a server is the second release of its version.
using SecondReleaseQuery = std::function<bool()>;

// The display name of a Windows release, or nullptr when the table names
// none. The second-release question is asked only where the name depends
// on it.
const char* os_name_of(uint32_t product_type, uint32_t major, uint32_t minor,
                       uint32_t suite_mask,
                       const SecondReleaseQuery& second_release);

// Shows the About text made of `info` through `host`, in a box titled
// "Quarnel".
void show_about(platform::Host& host, const HostInfo& info);

#endif  // QUARNEL_RUN_ABOUT_H_
