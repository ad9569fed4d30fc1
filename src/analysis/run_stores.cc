/*
 * Decides whether a straight run of instructions could write at $8000 or above, using the highest
 * address each writing instruction's operand can reach.
 */
#include "analysis/run_stores.h"

#include <cstdint>

namespace {

bool writes_memory(const Instruction& instruction, InstructionSet set) {
  Access access = access_of(instruction.opcode, set);
  return access == Access::Write || access == Access::ReadModifyWrite;
}

// The highest address the instruction's operand can reach.
uint32_t reach_of(const Instruction& instruction) {
  switch (instruction.instruction_class) {
    case InstructionClass::Absolute:
      return instruction.operand;
    case InstructionClass::AbsoluteX:
    case InstructionClass::AbsoluteY:
      // Indexing can add up to $FF: STA $7F80,X reaches $807F.
      return instruction.operand + 0xFFu;
    case InstructionClass::IndirectX:
    case InstructionClass::IndirectY:
    case InstructionClass::ZeroPageIndirect:
      return 0xFFFF;
    default:
      // Any other class yields 0, so it never counts as reaching $8000.
      return 0;  // zero page
  }
}

}  // namespace

bool may_store_in_rom(const std::vector<Instruction>& run, InstructionSet set) {
  for (const Instruction& instruction : run) {
    if (writes_memory(instruction, set) && reach_of(instruction) >= 0x8000) {
      return true;
    }
  }
  return false;
}
