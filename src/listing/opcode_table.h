// What the program knows of the 6502: one row per opcode byte.
#ifndef QUARNEL_LISTING_OPCODE_TABLE_H_
#define QUARNEL_LISTING_OPCODE_TABLE_H_

#include <cstdint>

// The operand form of an opcode. The label passes and the listing all
// classify through class_of, so they reach the same instruction boundaries.
enum class InstructionClass : uint8_t {
  Implied,  // no operand; BRK and the accumulator shifts too
  Return,   // RTI, RTS
  Immediate,
  ZeroPage,
  ZeroPageX,
  ZeroPageY,
  IndirectX,
  IndirectY,
  Relative,  // the conditional branches
  Absolute,
  AbsoluteX,
  AbsoluteY,
  Subroutine,    // JSR
  Jump,          // JMP absolute
  JumpIndirect,  // JMP through a pointer
  Illegal,       // no documented instruction
};

constexpr int kInstructionClassCount =
    static_cast<int>(InstructionClass::Illegal) + 1;

struct OpcodeRow {
  const char* mnemonic;  // "ILLEGAL" for the undocumented opcodes
  InstructionClass instruction_class;
};

extern const OpcodeRow opcode_table[256];

inline const char* mnemonic_of(uint8_t opcode) {
  return opcode_table[opcode].mnemonic;
}

inline InstructionClass class_of(uint8_t opcode) {
  return opcode_table[opcode].instruction_class;
}

// RTS: the listing leaves one empty line behind it, which a SUB header
// after it counts on.
inline bool returns_from_subroutine(uint8_t opcode) {
  return opcode == 0x60;
}

// Bytes of an instruction of the class, the opcode included: 1, 2 or 3.
inline uint32_t length_of(InstructionClass instruction_class) {
  switch (instruction_class) {
    case InstructionClass::Implied:
    case InstructionClass::Return:
    case InstructionClass::Illegal:
      return 1;
    case InstructionClass::Absolute:
    case InstructionClass::AbsoluteX:
    case InstructionClass::AbsoluteY:
    case InstructionClass::Subroutine:
    case InstructionClass::Jump:
    case InstructionClass::JumpIndirect:
      return 3;
    default:
      return 2;
  }
}

#endif  // QUARNEL_LISTING_OPCODE_TABLE_H_
