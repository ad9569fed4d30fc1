#include "listing/label_targets.h"

#include <new>

#include "listing/walk.h"

void count_targets(Job& job) {
  job.cursor = job.start;
  InstructionClass instruction_class;
  while (instruction_at(job, job.cursor, &instruction_class)) {
    if (instruction_class == InstructionClass::Relative) ++job.branch_count;
    if (instruction_class == InstructionClass::Subroutine) {
      ++job.subroutine_count;
    }
    if (instruction_class == InstructionClass::Jump ||
        instruction_class == InstructionClass::JumpIndirect) {
      ++job.jump_count;
    }
    job.cursor += length_of(instruction_class);
  }
}

namespace {

// An array of `count` entries (none for 0); false when it cannot be had.
bool allocate(std::unique_ptr<uint32_t[]>* array, uint32_t count) {
  array->reset(count > 0 ? new (std::nothrow) uint32_t[count] : nullptr);
  return count == 0 || *array != nullptr;
}

}  // namespace

bool collect_targets(Job& job) {
  if (!allocate(&job.branch_targets, job.branch_count) ||
      !allocate(&job.jump_targets, job.jump_count) ||
      !allocate(&job.subroutine_targets, job.subroutine_count)) {
    return false;
  }
  uint32_t branches = 0, jumps = 0, subroutines = 0;
  uint32_t address = job.org;
  job.cursor = job.start;
  InstructionClass instruction_class;
  while (instruction_at(job, job.cursor, &instruction_class)) {
    switch (instruction_class) {
      case InstructionClass::Relative:
        job.branch_targets[branches++] =
            branch_target(address, job.image[job.cursor + 1]);
        break;
      case InstructionClass::Jump:
      case InstructionClass::JumpIndirect:
        job.jump_targets[jumps++] = word_at(job, job.cursor);
        break;
      case InstructionClass::Subroutine:
        job.subroutine_targets[subroutines++] = word_at(job, job.cursor);
        break;
      default:
        break;
    }
    address += length_of(instruction_class);
    job.cursor += length_of(instruction_class);
  }
  return true;
}

bool find_targets(Job& job, TargetIndex* index) {
  count_targets(job);
  bool found = collect_targets(job) && index->build(job);
  job.cursor = job.start;
  return found;
}
