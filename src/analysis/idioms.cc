#include "analysis/idioms.h"

#include <cstring>

namespace {

bool is(const Instruction& instruction, const char* mnemonic) {
  return std::memcmp(mnemonic_of(instruction.opcode), mnemonic, 3) == 0;
}

bool is_absolute_indexed(const Instruction& instruction) {
  return instruction.instruction_class == InstructionClass::AbsoluteX ||
         instruction.instruction_class == InstructionClass::AbsoluteY;
}

// A flag's value where the instruction sets it to a known one: 0 or 1,
// -1 when it sets it to something unknown, -2 when it leaves it alone.
enum FlagBit { kCarry, kZero, kNegative, kOverflow };

// Whether a mnemonic is one of `list` (three letters each, spaced).
bool among(const char* list, const char* mnemonic) {
  for (; *list != '\0'; list += list[3] == ' ' ? 4 : 3) {
    if (std::memcmp(list, mnemonic, 3) == 0) return true;
  }
  return false;
}

// Per opcode: a bit per flag it writes, and whether it reads data at an
// absolute operand. Worked out once from the mnemonics.
struct OpcodeFacts {
  uint8_t writes[256];
  bool reads[256];

  OpcodeFacts() {
    // The unofficial opcodes too: with R6502X they are code, and
    // LDA #0 / DCP $10 / BEQ does not always branch.
    static const char* const kWrites[] = {
        "ADC SBC CMP CPX CPY ASL LSR ROL ROR CLC SEC PLP RTI SLO RLA SRE RRA "
        "DCP ISC ANC ALR ARR AXS",
        "LDA LDX LDY TAX TAY TXA TYA TSX PLA AND ORA EOR ADC SBC CMP CPX CPY "
        "BIT INC DEC INX INY DEX DEY ASL LSR ROL ROR PLP RTI SLO RLA SRE RRA "
        "LAX DCP ISC ANC ALR ARR AXS LAS",
        "LDA LDX LDY TAX TAY TXA TYA TSX PLA AND ORA EOR ADC SBC CMP CPX CPY "
        "BIT INC DEC INX INY DEX DEY ASL LSR ROL ROR PLP RTI SLO RLA SRE RRA "
        "LAX DCP ISC ANC ALR ARR AXS LAS",
        "ADC SBC BIT CLV PLP RTI RRA ISC ARR"};
    for (int opcode = 0; opcode < 256; ++opcode) {
      const char* mnemonic = mnemonic_of(static_cast<uint8_t>(opcode),
                                         InstructionSet::WithUnofficial);
      writes[opcode] = 0;
      for (int flag = kCarry; flag <= kOverflow; ++flag) {
        if (among(kWrites[flag], mnemonic)) writes[opcode] |= 1 << flag;
      }
      reads[opcode] = among(
          "LDA LDX LDY ADC SBC AND ORA EOR CMP CPX CPY BIT LAX LAS", mnemonic);
    }
  }
};

const OpcodeFacts& facts() {
  static const OpcodeFacts kFacts;
  return kFacts;
}

int flag_after(const Instruction& instruction, FlagBit flag) {
  if (!(facts().writes[instruction.opcode] & (1 << flag))) return -2;
  const char* mnemonic = mnemonic_of(instruction.opcode);
  bool immediate_load =
      instruction.instruction_class == InstructionClass::Immediate &&
      mnemonic[0] == 'L' && mnemonic[1] == 'D';
  uint8_t value = static_cast<uint8_t>(instruction.operand);
  switch (flag) {
    case kCarry:
      return is(instruction, "CLC") ? 0 : is(instruction, "SEC") ? 1 : -1;
    case kOverflow:
      return is(instruction, "CLV") ? 0 : -1;
    case kZero:
      return immediate_load ? value == 0 : -1;
    default:
      return immediate_load ? (value & 0x80) != 0 : -1;
  }
}

}  // namespace

Outcome branch_outcome(const std::vector<Instruction>& run) {
  const Instruction& branch = run.back();
  // BPL BMI BVC BVS BCC BCS BNE BEQ: bits 7-6 pick the flag, bit 5 the
  // value that takes the branch.
  static const FlagBit kTested[] = {kNegative, kOverflow, kCarry, kZero};
  FlagBit flag = kTested[branch.opcode >> 6];
  int taken_when = (branch.opcode >> 5) & 1;
  for (size_t i = run.size() - 1; i-- > 0;) {
    int value = flag_after(run[i], flag);
    if (value == -2) continue;
    if (value < 0) return Outcome::Unknown;
    return value == taken_when ? Outcome::Always : Outcome::Never;
  }
  return Outcome::Unknown;
}

bool jump_table(const std::vector<Instruction>& run, Table* table) {
  uint32_t pointer = run.back().operand;
  const Instruction* low_load = nullptr;
  const Instruction* high_load = nullptr;
  size_t first = run.size() > 12 ? run.size() - 12 : 1;
  for (size_t i = first; i + 1 < run.size(); ++i) {
    const Instruction& store = run[i];
    const Instruction& load = run[i - 1];
    if (!is(store, "STA") || !is(load, "LDA") || !is_absolute_indexed(load)) {
      continue;
    }
    if (store.operand == pointer) low_load = &load;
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

bool rts_table(const std::vector<Instruction>& run, Table* table) {
  size_t n = run.size();
  if (n < 5) return false;
  const Instruction& high_load = run[n - 5];
  const Instruction& low_load = run[n - 3];
  if (!is(run[n - 1], "RTS") || !is(run[n - 2], "PHA") ||
      !is(run[n - 4], "PHA") || !is(high_load, "LDA") ||
      !is(low_load, "LDA") || !is_absolute_indexed(high_load) ||
      high_load.instruction_class != low_load.instruction_class) {
    return false;
  }
  uint32_t low = low_load.operand, high = high_load.operand;
  *table = Table{low, high, high == low + 1 ? 2u : 1u, 1};
  return true;
}

bool reads_data(const Instruction& instruction) {
  return (instruction.instruction_class == InstructionClass::Absolute ||
          is_absolute_indexed(instruction)) &&
         facts().reads[instruction.opcode];
}
