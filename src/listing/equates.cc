#include "listing/equates.h"

#include <algorithm>
#include <vector>

#include "base/output.h"

namespace {

const char* const kNames[TargetIndex::kKinds] = {"SUB", "BRANCH", "JUMP"};

// One equate: the address above, the kind in the low two bits.
using Equate = uint64_t;

Equate equate_of(uint32_t address, int kind) {
  return uint64_t{address} << 2 | static_cast<uint64_t>(kind);
}

void write_equate(const Job& job, Equate equate) {
  uint32_t address = static_cast<uint32_t>(equate >> 2);
  emit(job.output.get(), "\r\n%s%04X = $%04X", kNames[equate & 3], address,
       address);
}

// The targets of one kind outside the listed range, once each. JSR and JMP
// operands are 16-bit, so a bit per address keeps repeats out cheaply;
// branches reach out of the range only from its first and last bytes.
void add_outside(const TargetIndex& targets, TargetIndex::Kind kind,
                 const uint32_t* array, uint32_t count,
                 std::vector<Equate>* outside) {
  std::vector<bool> seen(0x10000);
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t address = array[i];
    if (targets.in_span(address) || address > kLastCa65Address) continue;
    if (address <= 0xFFFF) {
      if (seen[address]) continue;
      seen[address] = true;
    }
    outside->push_back(equate_of(address, kind));
  }
}

std::vector<Equate> outside_equates(const Job& job,
                                    const TargetIndex& targets) {
  std::vector<Equate> outside;
  add_outside(targets, TargetIndex::kSub, job.subroutine_targets.get(),
              job.subroutine_count, &outside);
  add_outside(targets, TargetIndex::kBranch, job.branch_targets.get(),
              job.branch_count, &outside);
  add_outside(targets, TargetIndex::kJump, job.jump_targets.get(),
              job.jump_count, &outside);
  std::sort(outside.begin(), outside.end());
  outside.erase(std::unique(outside.begin(), outside.end()), outside.end());
  return outside;
}

// The targets inside the range where no instruction starts, in order.
void write_inside(const Job& job, const TargetIndex& targets) {
  uint32_t words = (targets.span() + 63) / 64;
  for (uint32_t word = 0; word < words; ++word) {
    uint64_t any = 0;
    for (int kind = 0; kind < TargetIndex::kKinds; ++kind) {
      any |= targets.targets_without_start(TargetIndex::Kind(kind), word);
    }
    for (; any != 0; any &= any - 1) {
      uint32_t address = targets.first_address() + 64 * word +
                         static_cast<uint32_t>(__builtin_ctzll(any));
      for (int kind = 0; kind < TargetIndex::kKinds; ++kind) {
        if (targets.is_target(TargetIndex::Kind(kind), address)) {
          write_equate(job, equate_of(address, kind));
        }
      }
    }
  }
}

}  // namespace

void write_equates(const Job& job, const TargetIndex& targets) {
  std::vector<Equate> outside = outside_equates(job, targets);
  auto above = std::lower_bound(outside.begin(), outside.end(),
                                equate_of(targets.first_address(), 0));
  emit(job.output.get(), "\r\n");
  for (auto e = outside.begin(); e != above; ++e) write_equate(job, *e);
  write_inside(job, targets);
  for (auto e = above; e != outside.end(); ++e) write_equate(job, *e);
}
