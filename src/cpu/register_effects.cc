#include "cpu/register_effects.h"

#include "cpu/opcode_table.h"

namespace {

RegisterEffect effect_of(uint8_t opcode, InstructionSet set) {
  InstructionClass kind = class_of(opcode, set);
  switch (operation_of(opcode, set)) {
    case Operation::LDA: return RegisterEffect::LoadA;
    case Operation::LDX: return RegisterEffect::LoadX;
    case Operation::LDY: return RegisterEffect::LoadY;
    case Operation::LAX: return RegisterEffect::LoadAX;
    case Operation::STA: return RegisterEffect::StoreA;
    case Operation::STX: return RegisterEffect::StoreX;
    case Operation::STY: return RegisterEffect::StoreY;
    case Operation::TAX: return RegisterEffect::AToX;
    case Operation::TAY: return RegisterEffect::AToY;
    case Operation::TXA: return RegisterEffect::XToA;
    case Operation::TYA: return RegisterEffect::YToA;
    case Operation::PHA: return RegisterEffect::PushA;
    case Operation::PLA: return RegisterEffect::PullA;
    case Operation::JSR:
    case Operation::PHP: return RegisterEffect::PushTwo;
    case Operation::INX:
    case Operation::DEX:
    case Operation::TSX:
    case Operation::AXS: return RegisterEffect::ClearX;
    case Operation::INY:
    case Operation::DEY: return RegisterEffect::ClearY;
    case Operation::AND:
    case Operation::ORA:
    case Operation::EOR:
    case Operation::ANC:
    case Operation::ALR:
    case Operation::ARR: return RegisterEffect::ClearA;
    case Operation::SLO:
    case Operation::RLA:
    case Operation::SRE: return RegisterEffect::ClearAMemory;
    case Operation::LAS: return RegisterEffect::ClearAX;
    case Operation::PLX: return RegisterEffect::ClearX;
    case Operation::PLY: return RegisterEffect::ClearY;
    case Operation::PHX:
    case Operation::PHY:
    case Operation::BBR:
    case Operation::BBS: return RegisterEffect::None;
    case Operation::ADC:
    case Operation::SBC:
    case Operation::CMP:
    case Operation::CPX:
    case Operation::CPY:
    case Operation::BIT:
    case Operation::NOP: return RegisterEffect::None;
    default:
      break;
  }
  // The shifts of A make a value there; what changes memory makes one in
  // it.
  if (kind == InstructionClass::Implied) {
    return facts_of(operation_of(opcode, set)).access ==
                   Access::ReadModifyWrite
               ? RegisterEffect::ClearA
               : RegisterEffect::None;
  }
  return access_of(opcode, set) == Access::None ? RegisterEffect::None
                                                : RegisterEffect::ClearMemory;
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
