/*
 * Names the host's Windows release and shows the About box. collect_host_info asks the host once
 * for its version facts and computer name, and uses os_name_of to pick the workstation or server
 * table by product type. show_about then puts two fixed lines, the build date and time, the
 * computer name and the release name into one box, with "unknown" for a missing name or release.
 */
#include "run/about.h"

#include <cstring>

#include "base/text.h"
#include "platform/platform.h"

namespace {

const uint32_t kWorkstation = 1;
const uint32_t kDomainController = 2;
const uint32_t kServer = 3;
const uint32_t kSuiteHomeServer = 0x8000;

const char* workstation_name(uint32_t major, uint32_t minor) {
  // Any minor other than 0 reads as XP, so 5.1 and 5.2 both give "Windows XP".
  if (major == 5) return minor == 0 ? "Windows 2000" : "Windows XP";
  if (major != 6) return nullptr;
  static const char* const kNames[] = {"Windows Vista", "Windows 7",
                                       "Windows 8", "Windows 8.1"};
  // Minors 0 to 3 index the table; 6.4 and above give nullptr.
  return minor < 4 ? kNames[minor] : nullptr;
}

const char* server_name(uint32_t major, uint32_t minor, uint32_t suite_mask,
                        const SecondReleaseQuery& second_release) {
  if (major == 5) {
    // A false first answer gives Server 2003 before the suite mask is looked at. With a true one,
    // the home-server bit wins; otherwise the query is asked again and its second answer decides.
    if (!second_release()) return "Windows Server 2003";
    if ((suite_mask & kSuiteHomeServer) != 0) return "Windows Home Server";
    return second_release() ? "Windows Server 2003 R2" : nullptr;
  }
  if (major != 6) return nullptr;
  static const char* const kNames[] = {
      "Windows Server 2008", "Windows Server 2008 R2", "Windows Server 2012",
      "Windows Server 2012 R2"};
  return minor < 4 ? kNames[minor] : nullptr;
}

}  // namespace

const char* os_name_of(uint32_t product_type, uint32_t major, uint32_t minor,
                       uint32_t suite_mask,
                       const SecondReleaseQuery& second_release) {
  if (product_type == kWorkstation) return workstation_name(major, minor);
  if (product_type == kDomainController || product_type == kServer) {
    return server_name(major, minor, suite_mask, second_release);
  }
  return nullptr;
}

HostInfo collect_host_info(platform::Host& host) {
  platform::VersionFacts version = host.version();
  HostInfo info;
  info.os_name =
      os_name_of(version.product_type, version.major, version.minor,
                 version.suite_mask, [&host] { return host.second_release(); });
  info.computer_name = host.computer_name();
  return info;
}

void show_about(platform::Host& host, const HostInfo& info) {
  // A fact the host cannot give reads "unknown".
  const char* computer = info.computer_name.empty()
                             ? "unknown"
                             : info.computer_name.c_str();
  const char* os = info.os_name != nullptr ? info.os_name : "unknown";
  show_message(host, "Quarnel", "%s\r\n%s\r\n\r\n%s\r\n%s\r\n\r\n%s\r\n%s",
               "Powered by Ostrevik", "Version 0.8.5.0", host.build_date(),
               host.build_time(), computer, os);
}
