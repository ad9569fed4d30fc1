// Constant-time answers to "is this address a label target?".
#ifndef QUARNEL_LISTING_TARGET_INDEX_H_
#define QUARNEL_LISTING_TARGET_INDEX_H_

#include <cstdint>
#include <vector>

#include "job/job.h"

// One bit per address the listing can reach, per kind of target, built
// from the job's target arrays. Addresses outside the range are never
// targets there, since no instruction of the listing stands at them. An
// index that was never built holds no target.
class TargetIndex {
 public:
  // REQUIRES: `start` and `org` are where the listing begins. False when
  // the bits do not fit in memory.
  bool build(const Job& job);

  bool is_subroutine(uint32_t address) const { return has(kSub, address); }
  bool is_branch(uint32_t address) const { return has(kBranch, address); }
  bool is_jump(uint32_t address) const { return has(kJump, address); }

 private:
  enum Kind { kSub, kBranch, kJump, kKinds };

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
};

#endif  // QUARNEL_LISTING_TARGET_INDEX_H_
