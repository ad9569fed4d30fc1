// Host facts gathered at start-up, and the About text built from them.
#ifndef QUARNEL_RUN_ABOUT_H_
#define QUARNEL_RUN_ABOUT_H_

#include <cstdint>
#include <functional>
#include <memory>

struct HostInfo {
  std::unique_ptr<char[]> computer_name;  // 260 bytes, NUL-terminated
  std::unique_ptr<char[]> os_name;        // one of the known names, or none
};

// Asks the host for its version and name; called once, as a run starts.
void collect_host_info(HostInfo& info);

// Queries GetSystemMetrics(SM_SERVERR2) or a stand-in for it.
using R2MetricQuery = std::function<int()>;

// The display name of a Windows version, or nullptr when the table names
// none. The R2 metric is queried only where the name depends on it.
const char* os_name_of(uint32_t product_type, uint32_t major, uint32_t minor,
                       uint32_t suite_mask, const R2MetricQuery& r2_metric);

// Shows the About text made of `info` in a box titled "Quarnel".
void show_about(const HostInfo& info);

#endif  // QUARNEL_RUN_ABOUT_H_
