#include "cpu/register_effects.h"

#include <cstring>

#include "cpu/opcode_table.h"

namespace {

bool is(const char* mnemonic, const char* name) {
  return std::strncmp(mnemonic, name, 3) == 0;
}

RegisterEffect effect_of(uint8_t opcode) {
  const InstructionSet set = InstructionSet::WithUnofficial;
  const char* m = mnemonic_of(opcode, set);
  InstructionClass kind = class_of(opcode, set);
  static const struct {
    const char* mnemonic;
    RegisterEffect effect;
  } kEffects[] = {
      {"LDA", RegisterEffect::LoadA},   {"LDX", RegisterEffect::LoadX},
      {"LDY", RegisterEffect::LoadY},   {"LAX", RegisterEffect::LoadAX},
      {"STA", RegisterEffect::StoreA},  {"STX", RegisterEffect::StoreX},
      {"STY", RegisterEffect::StoreY},  {"TAX", RegisterEffect::AToX},
      {"TAY", RegisterEffect::AToY},    {"TXA", RegisterEffect::XToA},
      {"TYA", RegisterEffect::YToA},    {"PHA", RegisterEffect::PushA},
      {"PLA", RegisterEffect::PullA},   {"JSR", RegisterEffect::PushTwo},
      {"PHP", RegisterEffect::PushTwo}, {"INX", RegisterEffect::ClearX},
      {"DEX", RegisterEffect::ClearX},  {"TSX", RegisterEffect::ClearX},
      {"INY", RegisterEffect::ClearY},  {"DEY", RegisterEffect::ClearY},
      {"AND", RegisterEffect::ClearA},  {"ORA", RegisterEffect::ClearA},
      {"EOR", RegisterEffect::ClearA},  {"ANC", RegisterEffect::ClearA},
      {"ALR", RegisterEffect::ClearA},  {"ARR", RegisterEffect::ClearA},
      {"AXS", RegisterEffect::ClearX}, {"LAS", RegisterEffect::ClearAX},
      {"ADC", RegisterEffect::None},    {"SBC", RegisterEffect::None},
      {"CMP", RegisterEffect::None},    {"CPX", RegisterEffect::None},
      {"CPY", RegisterEffect::None},    {"BIT", RegisterEffect::None},
      {"NOP", RegisterEffect::None},
  };
  for (const auto& entry : kEffects) {
    if (is(m, entry.mnemonic)) return entry.effect;
  }
  bool shift = is(m, "ASL") || is(m, "LSR") || is(m, "ROL") || is(m, "ROR");
  if (kind == InstructionClass::Implied) {
    return shift ? RegisterEffect::ClearA : RegisterEffect::None;
  }
  switch (kind) {
    case InstructionClass::Relative:
    case InstructionClass::Jump:
    case InstructionClass::JumpIndirect:
    case InstructionClass::Return:
    case InstructionClass::Illegal:
    case InstructionClass::Immediate:
      return RegisterEffect::None;
    default:
      return RegisterEffect::ClearMemory;  // INC, DEC, shifts and the like there
  }
}

struct EffectTable {
  RegisterEffect effects[256];
  EffectTable() {
    for (int opcode = 0; opcode < 256; ++opcode) {
      effects[opcode] = effect_of(static_cast<uint8_t>(opcode));
    }
  }
};

}  // namespace

RegisterEffect register_effect(uint8_t opcode) {
  static const EffectTable kTable;
  return kTable.effects[opcode];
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
