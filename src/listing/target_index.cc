/*
 * Builds one bit per address from org across a span of min(finish, image_size) minus start, which
 * is zero when that limit is at or before start. A failed allocation makes build return false.
 */
#include "listing/target_index.h"

#include <algorithm>
#include <new>

bool TargetIndex::build(const Job& job) {
  first_address_ = job.org;
  span_ = 0;
  uint32_t limit = std::min(job.finish, static_cast<uint32_t>(job.image_size));
  if (limit > job.start) span_ = limit - job.start;
  try {
    mark(kSub, job.subroutine_targets.get(), job.subroutine_count);
    mark(kBranch, job.branch_targets.get(), job.branch_count);
    mark(kJump, job.jump_targets.get(), job.jump_count);
    if (job.ca65) starts_.assign((span_ + 63) / 64, 0);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

void TargetIndex::mark(Kind kind, const uint32_t* targets, uint32_t count) {
  if (targets == nullptr || count == 0) return;
  bits_[kind].assign((span_ + 63) / 64, 0);
  for (uint32_t i = 0; i < count; ++i) {
    // Unsigned subtraction wraps addresses below org past span_, so they are never marked.
    uint32_t offset = targets[i] - first_address_;
    if (offset < span_)
      bits_[kind][offset / 64] |= uint64_t{1} << (offset % 64);
  }
}
