// Constant-time answers to "is this address a label target?".
#ifndef QUARNEL_LISTING_TARGET_INDEX_H_
#define QUARNEL_LISTING_TARGET_INDEX_H_

#include <cstdint>
#include <vector>

#include "job/job.h"

// One bit per address the listing can reach, per kind of target, built
// from the job's target arrays; with CA65 also a bit per address where an
// instruction starts, set by the listing. Addresses outside the range are
// never targets there, since no instruction of the listing stands at them.
// An index that was never built holds nothing.
class TargetIndex {
 public:
  enum Kind { kSub, kBranch, kJump, kKinds };

  // REQUIRES: `start` and `org` are where the listing begins. False when
  // the bits do not fit in memory.
  bool build(const Job& job);

  bool is_subroutine(uint32_t address) const { return has(kSub, address); }
  bool is_branch(uint32_t address) const { return has(kBranch, address); }
  bool is_jump(uint32_t address) const { return has(kJump, address); }
  bool is_target(Kind kind, uint32_t address) const {
    return has(kind, address);
  }

  // An instruction starts at `address`; remembered when the index keeps
  // starts at all.
  void mark_start(uint32_t address) {
    uint32_t offset = address - first_address_;
    if (offset < span_ && !starts_.empty())
      starts_[offset / 64] |= uint64_t{1} << (offset % 64);
  }

  uint32_t first_address() const { return first_address_; }
  uint32_t span() const { return span_; }
  bool in_span(uint32_t address) const {
    return address - first_address_ < span_;
  }
  // Targets of `kind` among the 64 addresses from first_address() + 64 ×
  // `word` at which no instruction starts, one bit each.
  uint64_t targets_without_start(Kind kind, uint32_t word) const {
    const std::vector<uint64_t>& bits = bits_[kind];
    if (bits.empty()) return 0;
    return bits[word] & (starts_.empty() ? ~uint64_t{0} : ~starts_[word]);
  }

 private:
  void mark(Kind kind, const uint32_t* targets, uint32_t count);
  bool has(Kind kind, uint32_t address) const {
    uint32_t offset = address - first_address_;  // wraps like the addresses
    const std::vector<uint64_t>& bits = bits_[kind];
    return offset < span_ && !bits.empty() &&
           (bits[offset / 64] >> (offset % 64)) & 1;
  }

  uint32_t first_address_ = 0;
  uint32_t span_ = 0;
  std::vector<uint64_t> bits_[kKinds];
  std::vector<uint64_t> starts_;
};

#endif  // QUARNEL_LISTING_TARGET_INDEX_H_
