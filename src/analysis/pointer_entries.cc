#include "analysis/pointer_entries.h"

#include <unordered_map>

#include "cpu/decode.h"
#include "cpu/register_effects.h"

namespace {

const uint32_t kRamEnd = 0x800;

// Calls `visit` with each instruction the trace found, in order.
template <typename Visit>
void each_instruction(ByteView image, const Analysis& analysis, Visit visit) {
  const Segment& segment = analysis.segment();
  for (uint32_t position = 0; position < analysis.span(); ++position) {
    if (analysis.role_at(position) != Role::Opcode) continue;
    Instruction instruction;
    if (decode(image, segment.offset + position, segment.address + position,
               &instruction, analysis.instruction_set())) {
      visit(instruction);
    }
  }
}

// Per RAM byte: 1 where a JMP (ptr) reads it, 2 where data is read
// through it.
void mark_pointers(ByteView image, const Analysis& analysis,
                   std::vector<uint8_t>* uses) {
  each_instruction(image, analysis, [uses](const Instruction& instruction) {
    InstructionClass kind = instruction.instruction_class;
    if (instruction.operand >= kRamEnd) return;
    if (kind == InstructionClass::JumpIndirect) {
      (*uses)[instruction.operand] |= 1;
    } else if (kind == InstructionClass::IndirectX ||
               kind == InstructionClass::IndirectY ||
               kind == InstructionClass::ZeroPageIndirect) {
      (*uses)[instruction.operand] |= 2;
    }
  });
}

bool stores_to_ram(const Instruction& instruction) {
  bool store = instruction.operation == Operation::STA ||
               instruction.operation == Operation::STX ||
               instruction.operation == Operation::STY;
  bool direct = instruction.instruction_class == InstructionClass::ZeroPage ||
                instruction.instruction_class == InstructionClass::Absolute;
  return store && direct && instruction.operand + 1u < kRamEnd;
}

const Operation kLoads[3] = {Operation::LDA, Operation::LDX, Operation::LDY};
const Operation kStores[3] = {Operation::STA, Operation::STX, Operation::STY};

// 0, 1 or 2 for a store of A, X or Y; else -1.
int stored_register(const Instruction& instruction) {
  for (int r = 0; r < 3; ++r) {
    if (instruction.operation == kStores[r]) return r;
  }
  return -1;
}

// A straight stretch: what A, X and Y hold from immediates, and the RAM
// bytes stored from them.
struct Stretch {
  int value[3] = {-1, -1, -1};
  std::unordered_map<uint32_t, int> stored;

  void forget() {
    for (int& known : value) known = -1;
    stored.clear();
  }
  void load(const Instruction& instruction, InstructionSet set) {
    RegisterEffect effect = register_effect(instruction.opcode, set);
    for (int r = 0; r < 3; ++r) {
      if (!writes_register(effect, r)) continue;
      bool immediate =
          instruction.operation == kLoads[r] &&
          instruction.instruction_class == InstructionClass::Immediate;
      value[r] = immediate ? instruction.operand : -1;
    }
  }
  // The word at `low` where both its bytes were stored, or -1.
  int32_t word_at(uint32_t low) const {
    auto l = stored.find(low), h = stored.find(low + 1);
    if (l == stored.end() || h == stored.end()) return -1;
    return l->second | h->second << 8;
  }
};

// The stores of immediates in each straight stretch of the analysis's
// code, paired into words at pointers that only jumps read.
void pair_stores(ByteView image, const Analysis& analysis, size_t from,
                 const std::vector<uint8_t>& uses,
                 std::vector<PointerEntry>* entries) {
  const InstructionSet set = analysis.instruction_set();
  Stretch stretch;
  uint32_t next = 0;
  each_instruction(image, analysis, [&](const Instruction& instruction) {
    if (instruction.address != next) stretch.forget();
    next = instruction.address + instruction.length;
    int r = stored_register(instruction);
    if (r < 0) {
      stretch.load(instruction, set);
      if (instruction.flow != Flow::Continues) stretch.forget();
      return;
    }
    if (!stores_to_ram(instruction) || stretch.value[r] < 0) return;
    uint32_t at = instruction.operand;
    stretch.stored[at] = stretch.value[r];
    for (uint32_t low : {at - 1, at}) {
      int32_t word = low < kRamEnd && uses[low] == 1 ? stretch.word_at(low) : -1;
      if (word >= 0) {
        entries->push_back(PointerEntry{from, static_cast<uint32_t>(word)});
      }
    }
  });
}

}  // namespace

std::vector<PointerEntry> pointer_entries(
    ByteView image, const std::vector<const Analysis*>& analyses) {
  std::vector<uint8_t> uses(kRamEnd, 0);
  for (const Analysis* analysis : analyses) {
    if (analysis != nullptr) mark_pointers(image, *analysis, &uses);
  }
  std::vector<PointerEntry> entries;
  for (size_t i = 0; i < analyses.size(); ++i) {
    if (analyses[i] != nullptr) {
      pair_stores(image, *analyses[i], i, uses, &entries);
    }
  }
  return entries;
}
