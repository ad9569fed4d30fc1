#include "listing/label_targets.h"

#include "listing/walk.h"

bool count_targets(Job& job) {
  job.cursor = job.start;
  InstructionClass instruction_class;
  while (instruction_at(job, job.cursor, &instruction_class)) {
    job.opcode = job.image[job.cursor];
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
  return true;
}

namespace {

std::unique_ptr<uint32_t[]> array_of(uint32_t count) {
  return std::unique_ptr<uint32_t[]>(count > 0 ? new uint32_t[count] : nullptr);
}

}  // namespace

bool collect_targets(Job& job) {
  job.branch_targets = array_of(job.branch_count);
  job.jump_targets = array_of(job.jump_count);
  job.subroutine_targets = array_of(job.subroutine_count);
  uint32_t branches = 0, jumps = 0, subroutines = 0;
  uint32_t address = job.org;
  job.cursor = job.start;
  InstructionClass instruction_class;
  while (instruction_at(job, job.cursor, &instruction_class)) {
    job.opcode = job.image[job.cursor];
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
