/*
 * Recognises 6502 idioms in a straight run of decoded instructions, looking only at each one's
 * operation, class, opcode and operand. It settles whether a closing branch is decided by the
 * nearest earlier instruction that writes its flag, and which table an indexed LDA loads into a
 * pointer or pushes for RTS. It also finds which immediates a run stores into a call's operand,
 * and how long inline text after a call runs. branch_outcome relies on flag_after, and both
 * pointer-table finders share pointer_table.
 */
#include "analysis/idioms.h"

#include <cstddef>

#include "cpu/register_effects.h"

namespace {

bool is(const Instruction& instruction, Operation operation) {
  return instruction.operation == operation;
}

bool is_absolute_indexed(const Instruction& instruction) {
  return absolute_index_register(instruction.instruction_class) >= 0;
}

// A flag's value after the instruction: 0 or 1 where it sets it to a
// known one, -1 where to something unknown, -2 where it leaves it alone.
// The unofficial opcodes too: with R6502X they are code, and
// LDA #0 / DCP $10 / BEQ does not always branch.
int flag_after(const Instruction& instruction, uint8_t flag) {
  const Operation operation = instruction.operation;
  // An instruction that does not write the flag returns -2, so the backward search in
  // branch_outcome passes over it.
  if (!(facts_of(operation).writes & flag)) return -2;
  bool immediate_load =
      instruction.instruction_class == InstructionClass::Immediate &&
      (operation == Operation::LDA || operation == Operation::LDX ||
       operation == Operation::LDY);
  uint8_t value = static_cast<uint8_t>(instruction.operand);
  switch (flag) {
    case kFlagCarry:
      return operation == Operation::CLC   ? 0
             : operation == Operation::SEC ? 1
                                           : -1;
    case kFlagOverflow:
      return operation == Operation::CLV ? 0 : -1;
    case kFlagZero:
      return immediate_load ? value == 0 : -1;
    default:
      // Any other flag follows bit 7 of an immediate load, as the negative flag does: LDA #$80
      // gives 1.
      return immediate_load ? (value & 0x80) != 0 : -1;
  }
}

}  // namespace

Outcome branch_outcome(const std::vector<Instruction>& run) {
  const Operation branch = run.back().operation;
  if (branch == Operation::BRA) return Outcome::Always;
  // The one flag the branch reads, and the value that takes it.
  const uint8_t flag = facts_of(branch).reads;
  int taken_when = branch == Operation::BCS || branch == Operation::BEQ ||
                   branch == Operation::BMI || branch == Operation::BVS;
  // Walks back from the instruction before the branch; a run of the branch alone skips the loop
  // and gives Unknown. LDA #0 / BEQ: the zero flag is 1, which equals taken_when, so the result is
  // Always.
  for (size_t i = run.size() - 1; i-- > 0;) {
    int value = flag_after(run[i], flag);
    if (value == -2) continue;
    if (value < 0) return Outcome::Unknown;
    return value == taken_when ? Outcome::Always : Outcome::Never;
  }
  return Outcome::Unknown;
}

namespace {

// LDA t,X / STA ptr / LDA t+1,X / STA ptr+1 in the last instructions of
// `run`, in either order.
bool pointer_table(const std::vector<Instruction>& run, uint32_t pointer,
                   Table* table) {
  const Instruction* low_load = nullptr;
  const Instruction* high_load = nullptr;
  // Only the last 12 instructions are searched, and never index 0, since each store is paired with
  // the instruction before it. The final instruction, the jump, is left out.
  size_t first = run.size() > 12 ? run.size() - 12 : 1;
  for (size_t i = first; i + 1 < run.size(); ++i) {
    const Instruction& store = run[i];
    const Instruction& load = run[i - 1];
    if (!is(store, Operation::STA) || !is(load, Operation::LDA) ||
        !is_absolute_indexed(load)) {
      continue;
    }
    if (store.operand == pointer) low_load = &load;
    // A later matching pair replaces an earlier one. The comparison with pointer + 1 wraps at
    // $FFFF.
    if (store.operand == ((pointer + 1) & 0xFFFF)) high_load = &load;
  }
  if (low_load == nullptr || high_load == nullptr ||
      low_load->instruction_class != high_load->instruction_class) {
    return false;
  }
  uint32_t low = low_load->operand, high = high_load->operand;
  *table = Table{low, high, high == low + 1 ? 2u : 1u, 0};
  return true;
}

}  // namespace

bool jump_table(const std::vector<Instruction>& run, Table* table) {
  return pointer_table(run, run.back().operand, table);
}

bool patched_jump_table(const std::vector<Instruction>& run, Table* table) {
  return pointer_table(run, (run.back().operand + 1) & 0xFFFF, table);
}

bool patched_operand(const std::vector<Instruction>& run, uint32_t operand,
                     InstructionSet set, uint32_t* target) {
  int value[3] = {-1, -1, -1};  // A, X and Y where an immediate set them
  int low = -1, high = -1;
  for (const Instruction& instruction : run) {
    // Instructions that do not continue are passed over and leave known register values as they
    // are.
    if (instruction.flow != Flow::Continues) continue;
    RegisterEffect effect = register_effect(instruction.opcode, set);
    int stored = effect == RegisterEffect::StoreA   ? 0
                 : effect == RegisterEffect::StoreX ? 1
                 : effect == RegisterEffect::StoreY ? 2
                                                    : -1;
    if (stored >= 0 &&
        instruction.instruction_class == InstructionClass::Absolute) {
      // LDA #$34 / STA $2001 / LDA #$12 / STA $2002 with operand $2001 sets low $34 and high $12,
      // so the target is $1234. A later store to either byte replaces it.
      if (instruction.operand == operand) low = value[stored];
      if (instruction.operand == operand + 1) high = value[stored];
      continue;
    }
    for (int r = 0; r < 3; ++r) {
      if (!writes_register(effect, r)) continue;
      value[r] = loads_immediate(instruction.opcode, set, r)
                     ? static_cast<int>(instruction.operand & 0xFF)
                     : -1;
    }
  }
  if (low < 0 || high < 0) return false;
  *target = static_cast<uint32_t>(low | high << 8);
  return true;
}

bool push_table(const std::vector<Instruction>& run, Table* table) {
  size_t n = run.size();
  if (n < 4) return false;
  // The high byte is pushed first, so the RTS pops the low byte first. Adjust 1 accounts for RTS
  // going to the popped address plus one.
  const Instruction& high_load = run[n - 4];
  const Instruction& low_load = run[n - 2];
  if (!is(run[n - 1], Operation::PHA) || !is(run[n - 3], Operation::PHA) ||
      !is(high_load, Operation::LDA) || !is(low_load, Operation::LDA) ||
      !is_absolute_indexed(high_load) ||
      high_load.instruction_class != low_load.instruction_class) {
    return false;
  }
  uint32_t low = low_load.operand, high = high_load.operand;
  *table = Table{low, high, high == low + 1 ? 2u : 1u, 1};
  return true;
}

bool reads_data(const Instruction& instruction) {
  return addresses_absolute(instruction.instruction_class) &&
         facts_of(instruction.operation).access == Access::Read;
}

uint32_t inline_text_length(const uint8_t* bytes, uint32_t available) {
  const uint32_t kLongest = 255;
  uint32_t letters = 0;
  for (uint32_t at = 0; at < available && at <= kLongest; ++at) {
    uint8_t byte = bytes[at];
    // For "HI!" then a zero, at is 3 with two letters, so the length is 4 with the zero.
    if (byte == 0) return at >= 3 && letters >= 2 ? at + 1 : 0;
    bool petscii = byte >= 0xC1 && byte <= 0xDA;
    bool letter = petscii || (byte >= 'A' && byte <= 'Z') ||
                  (byte >= 'a' && byte <= 'z');
    bool text = letter || (byte >= 0x20 && byte <= 0x7E) || byte == 0x0D ||
                byte == 0x0A;
    if (!text) return 0;
    if (letter) ++letters;
  }
  // No zero within the available bytes, or within the first 256, gives 0.
  return 0;
}
