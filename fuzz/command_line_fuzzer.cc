// Fuzzes the whole run from the command-line text: splitting, the keyword
// walk, loading, the job run and both listings. Files are opened only in a
// private directory (see sandbox.h).
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/sandbox.h"
#include "run/run_sequence.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return 0;
  static SandboxHost* host = new SandboxHost();
  std::string text(reinterpret_cast<const char*>(data), size);
  text.resize(text.find('\0') == std::string::npos ? size : text.find('\0'));
  host->clear_outputs();
  run_quarnel(*host, text.c_str());
  host->boxes.clear();
  host->explanations.clear();
  return 0;
}
