/*
 * Gives each test a fresh directory under the system temp path, removed with everything in it at
 * destruction. Helpers write and read files by name within it and list their sorted names.
 */
#include "testing/temp_dir.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

TempDir::TempDir() {
  // A steady-clock stamp plus a process-wide atomic counter keeps two directories created in the
  // same tick from sharing a name.
  static std::atomic<int> serial{0};
  auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
  fs::path root =
      fs::temp_directory_path() / ("quarnel-test-" + std::to_string(stamp) +
                                   "-" + std::to_string(serial++));
  fs::create_directories(root);
  root_ = root.string();
}

TempDir::~TempDir() {
  // Removal errors are swallowed, so a destructor never throws.
  std::error_code ignored;
  fs::remove_all(root_, ignored);
}

std::string TempDir::path(const std::string& name) const {
  return (fs::path(root_) / name).string();
}

void TempDir::write(const std::string& name, const std::string& bytes) const {
  std::ofstream out(path(name), std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string TempDir::read(const std::string& name) const {
  std::ifstream in(path(name), std::ios::binary);
  if (!in) return "<missing>";
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool TempDir::exists(const std::string& name) const {
  return fs::exists(path(name));
}

std::vector<std::string> TempDir::names() const {
  std::vector<std::string> found;
  for (const auto& entry : fs::directory_iterator(root_)) {
    found.push_back(entry.path().filename().string());
  }
  // Sorted, so tests can compare against a fixed vector regardless of directory order.
  std::sort(found.begin(), found.end());
  return found;
}
