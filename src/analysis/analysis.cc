#include "analysis/analysis.h"

#include <algorithm>
#include <new>

Analysis::Analysis(const Segment& segment, uint32_t image_size)
    : segment_(segment),
      span_(segment.bytes_in(image_size)),
      cells_(static_cast<uint8_t*>(std::calloc(size_t{span_} + 3, 1))) {
  if (cells_ == nullptr) throw std::bad_alloc();
}

// JSR and JMP operands are 16-bit, so a bit per address and kind keeps
// repeats out cheaply; branches leave the span only from its first and
// last bytes.
void Analysis::add_outside(uint32_t address, uint8_t kind) {
  if (address > kLastCa65Address) return;
  if (address <= 0xFFFF) {
    if (seen_outside_.empty()) seen_outside_.assign(0x10000 << 3, false);
    size_t bit = size_t{address} << 3 | static_cast<size_t>(__builtin_ctz(kind) - 2);
    if (seen_outside_[bit]) return;
    seen_outside_[bit] = true;
  }
  outside_.push_back(uint64_t{address} << 8 | kind);
}

void Analysis::finish() {
  std::sort(outside_.begin(), outside_.end());
  outside_.erase(std::unique(outside_.begin(), outside_.end()), outside_.end());
  std::vector<bool>().swap(seen_outside_);
}
