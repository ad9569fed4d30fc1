#include "cpu/register_effects.h"

#include "cpu/decode.h"
#include "cpu/opcode_table.h"

namespace {

// The one of A, X and Y in `bits`, as 0, 1 or 2; -1 for none or more.
int only_register(uint8_t bits) {
  switch (bits & (kRegisterA | kRegisterX | kRegisterY)) {
    case kRegisterA: return 0;
    case kRegisterX: return 1;
    case kRegisterY: return 2;
    default: return -1;
  }
}

RegisterEffect made(uint8_t written) {
  const RegisterEffect kMade[] = {RegisterEffect::ClearA,
                                  RegisterEffect::ClearX,
                                  RegisterEffect::ClearY};
  if ((written & (kRegisterA | kRegisterX)) == (kRegisterA | kRegisterX)) {
    return RegisterEffect::ClearAX;
  }
  int r = only_register(written);
  return r < 0 ? RegisterEffect::None : kMade[r];
}

// LDA, LDX, LDY, LAX: from the operand alone.
RegisterEffect loaded(uint8_t written) {
  const RegisterEffect kLoads[] = {RegisterEffect::LoadA,
                                   RegisterEffect::LoadX,
                                   RegisterEffect::LoadY};
  int r = only_register(written);
  return r >= 0 ? kLoads[r]
         : (written & kRegisterA) ? RegisterEffect::LoadAX
                                  : RegisterEffect::None;
}

// TAX, TAY, TXA, TYA.
RegisterEffect moved(int from, int to) {
  const RegisterEffect kMoves[3][3] = {
      {RegisterEffect::None, RegisterEffect::AToX, RegisterEffect::AToY},
      {RegisterEffect::XToA, RegisterEffect::None, RegisterEffect::None},
      {RegisterEffect::YToA, RegisterEffect::None, RegisterEffect::None}};
  return kMoves[from][to];
}

// The pushes the passes follow: A's byte, and the two of a JSR or PHP
// (which a BRK's, leaving the code, is not).
RegisterEffect pushed(const OperationFacts& facts, Flow flow) {
  if (facts.registers_read & kRegisterA) return RegisterEffect::PushA;
  if (only_register(facts.registers_read) >= 0 || flow == Flow::Ends) {
    return RegisterEffect::None;
  }
  return RegisterEffect::PushTwo;
}

// Where the operand is memory: a store of one register, or a value made
// there (and in A, for SLO, RLA and SRE).
RegisterEffect written_to_memory(const OperationFacts& facts,
                                 uint8_t written) {
  if (written & kRegisterA) return RegisterEffect::ClearAMemory;
  int stored = only_register(facts.registers_read);
  const RegisterEffect kStores[] = {RegisterEffect::StoreA,
                                    RegisterEffect::StoreX,
                                    RegisterEffect::StoreY};
  return stored >= 0 && (facts.registers_read & kOperand) == 0
             ? kStores[stored]
             : RegisterEffect::ClearMemory;
}

// A sum keeps what A was made of: a pointer's byte plus an offset is
// still that pointer's byte.
uint8_t registers_given_a_value(Operation operation) {
  const OperationFacts& facts = facts_of(operation);
  return adds_to_a(operation)
             ? static_cast<uint8_t>(facts.registers_written & ~kRegisterA)
             : facts.registers_written;
}

RegisterEffect effect_of(uint8_t opcode, InstructionSet set) {
  const Operation operation = operation_of(opcode, set);
  const OperationFacts& facts = facts_of(operation);
  const InstructionClass kind = class_of(opcode, set);
  const uint8_t written = registers_given_a_value(operation);
  const uint8_t read = facts.registers_read;
  if (written & kOperand) {  // the accumulator shifts' operand is A
    return kind == InstructionClass::Implied
               ? RegisterEffect::ClearA
               : written_to_memory(facts, written);
  }
  if (written & kStackBytes) return pushed(facts, flow_of(opcode, set));
  if (read & kStackBytes) {
    return (written & kRegisterA) ? RegisterEffect::PullA : made(written);
  }
  if (read == kOperand) return loaded(written);
  int from = only_register(read), to = only_register(written);
  if ((read & (kOperand | kRegisterS)) == 0 && from >= 0 && to >= 0 &&
      from != to) {
    return moved(from, to);
  }
  return made(written);
}

struct EffectTable {
  RegisterEffect effects[256];
  explicit EffectTable(InstructionSet set) {
    for (int opcode = 0; opcode < 256; ++opcode) {
      effects[opcode] = effect_of(static_cast<uint8_t>(opcode), set);
    }
  }
};

}  // namespace

RegisterEffect register_effect(uint8_t opcode, InstructionSet set) {
  static const EffectTable kNmos(InstructionSet::WithUnofficial);
  static const EffectTable kCmos(InstructionSet::Cmos65C02);
  return (set == InstructionSet::Cmos65C02 ? kCmos : kNmos).effects[opcode];
}

bool writes_register(RegisterEffect effect, int r) {
  switch (effect) {
    case RegisterEffect::LoadAX:
    case RegisterEffect::ClearAX:
      return r != 2;
    case RegisterEffect::LoadA:
    case RegisterEffect::XToA:
    case RegisterEffect::YToA:
    case RegisterEffect::PullA:
    case RegisterEffect::ClearA:
    case RegisterEffect::ClearAMemory:
      return r == 0;
    case RegisterEffect::LoadX:
    case RegisterEffect::AToX:
    case RegisterEffect::ClearX:
      return r == 1;
    case RegisterEffect::LoadY:
    case RegisterEffect::AToY:
    case RegisterEffect::ClearY:
      return r == 2;
    default:
      return false;
  }
}

bool loads_immediate(uint8_t opcode, InstructionSet set, int r) {
  const RegisterEffect kLoads[] = {RegisterEffect::LoadA, RegisterEffect::LoadX,
                                   RegisterEffect::LoadY};
  return class_of(opcode, set) == InstructionClass::Immediate &&
         register_effect(opcode, set) == kLoads[r];
}
