#include "listing/label_targets.h"

#include <new>

#include "listing/walk.h"

namespace {

// Branch-free counts: random bytes make a branch per kind unpredictable.
struct Counts {
  uint32_t branches = 0, jumps = 0, subroutines = 0;

  void add(TargetKind kind) {
    branches += kind == TargetKind::Branch;
    jumps += kind == TargetKind::Jump;
    subroutines += kind == TargetKind::Subroutine;
  }
};

// An array of `count` entries (none for 0); false when it cannot be had.
bool allocate(std::unique_ptr<uint32_t[]>* array, uint32_t count) {
  array->reset(count > 0 ? new (std::nothrow) uint32_t[count] : nullptr);
  return count == 0 || *array != nullptr;
}

// Where the collecting pass stores each kind's next target; targets of no
// kind go to one spare slot that never moves.
struct Destinations {
  uint32_t spare = 0;
  uint32_t* next[4];

  explicit Destinations(Job& job)
      : next{&spare, job.branch_targets.get(), job.jump_targets.get(),
             job.subroutine_targets.get()} {}

  void store(TargetKind kind, uint32_t value) {
    int index = static_cast<int>(kind);
    *next[index] = value;
    next[index] += index != 0;
  }
};

// What the instruction at `offset`, at `address`, aims at: the branch's
// target or the word operand (meaningless for other kinds).
uint32_t target_at(const Job& job, uint32_t offset, uint32_t address,
                   TargetKind kind) {
  return kind == TargetKind::Branch
             ? branch_target(address, job.image[offset + 1])
             : word_at(job, offset);
}

}  // namespace

void count_targets(Job& job) {
  Counts counts;
  uint32_t cursor = job.start;
  for (uint32_t end = unchecked_end(job); cursor < end;) {
    Step step = step_table.rows[job.image[cursor]];
    counts.add(step.kind);
    cursor += step.length;
  }
  InstructionClass instruction_class;
  while (instruction_at(job, cursor, &instruction_class)) {
    counts.add(target_kind_of(instruction_class));
    cursor += length_of(instruction_class);
  }
  job.cursor = cursor;
  job.branch_count += counts.branches;
  job.jump_count += counts.jumps;
  job.subroutine_count += counts.subroutines;
}

bool collect_targets(Job& job) {
  if (!allocate(&job.branch_targets, job.branch_count) ||
      !allocate(&job.jump_targets, job.jump_count) ||
      !allocate(&job.subroutine_targets, job.subroutine_count)) {
    return false;
  }
  Destinations destinations(job);
  uint32_t cursor = job.start;
  uint32_t address = job.org;
  for (uint32_t end = unchecked_end(job); cursor < end;) {
    Step step = step_table.rows[job.image[cursor]];
    destinations.store(step.kind, target_at(job, cursor, address, step.kind));
    cursor += step.length;
    address += step.length;
  }
  InstructionClass instruction_class;
  while (instruction_at(job, cursor, &instruction_class)) {
    TargetKind kind = target_kind_of(instruction_class);
    // Only a target's own instruction reaches past its opcode here.
    if (kind != TargetKind::None) {
      destinations.store(kind, target_at(job, cursor, address, kind));
    }
    cursor += length_of(instruction_class);
    address += length_of(instruction_class);
  }
  job.cursor = cursor;
  return true;
}

bool find_targets(Job& job, TargetIndex* index) {
  count_targets(job);
  bool found = collect_targets(job) && index->build(job);
  job.cursor = job.start;
  return found;
}
