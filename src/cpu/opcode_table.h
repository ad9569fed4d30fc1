// What the program knows of the 6502: one row per opcode byte.
#ifndef QUARNEL_CPU_OPCODE_TABLE_H_
#define QUARNEL_CPU_OPCODE_TABLE_H_

#include <cstdint>

// The operand form of an opcode. Every pass decodes through decode() (see
// decode.h), which classifies through class_of, so all reach the same
// instruction boundaries.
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
  // RTS: its empty line stands before a SUB header that follows it, which
  // is then written with one line end, not two. Only RTS: after RTI the
  // header keeps both, leaving two empty lines.
  bool shortens_sub_header = false;
};

// The documented NMOS instruction set; everything else is Illegal.
inline constexpr OpcodeRow opcode_table[] = {
    // $00
    {"BRK", InstructionClass::Implied},      // 00
    {"ORA", InstructionClass::IndirectX},    // 01
    {"ILLEGAL", InstructionClass::Illegal},  // 02
    {"ILLEGAL", InstructionClass::Illegal},  // 03
    {"ILLEGAL", InstructionClass::Illegal},  // 04
    {"ORA", InstructionClass::ZeroPage},     // 05
    {"ASL", InstructionClass::ZeroPage},     // 06
    {"ILLEGAL", InstructionClass::Illegal},  // 07
    {"PHP", InstructionClass::Implied},      // 08
    {"ORA", InstructionClass::Immediate},    // 09
    {"ASL", InstructionClass::Implied},      // 0A
    {"ILLEGAL", InstructionClass::Illegal},  // 0B
    {"ILLEGAL", InstructionClass::Illegal},  // 0C
    {"ORA", InstructionClass::Absolute},     // 0D
    {"ASL", InstructionClass::Absolute},     // 0E
    {"ILLEGAL", InstructionClass::Illegal},  // 0F
    // $10
    {"BPL", InstructionClass::Relative},     // 10
    {"ORA", InstructionClass::IndirectY},    // 11
    {"ILLEGAL", InstructionClass::Illegal},  // 12
    {"ILLEGAL", InstructionClass::Illegal},  // 13
    {"ILLEGAL", InstructionClass::Illegal},  // 14
    {"ORA", InstructionClass::ZeroPageX},    // 15
    {"ASL", InstructionClass::ZeroPageX},    // 16
    {"ILLEGAL", InstructionClass::Illegal},  // 17
    {"CLC", InstructionClass::Implied},      // 18
    {"ORA", InstructionClass::AbsoluteY},    // 19
    {"ILLEGAL", InstructionClass::Illegal},  // 1A
    {"ILLEGAL", InstructionClass::Illegal},  // 1B
    {"ILLEGAL", InstructionClass::Illegal},  // 1C
    {"ORA", InstructionClass::AbsoluteX},    // 1D
    {"ASL", InstructionClass::AbsoluteX},    // 1E
    {"ILLEGAL", InstructionClass::Illegal},  // 1F
    // $20
    {"JSR", InstructionClass::Subroutine},   // 20
    {"AND", InstructionClass::IndirectX},    // 21
    {"ILLEGAL", InstructionClass::Illegal},  // 22
    {"ILLEGAL", InstructionClass::Illegal},  // 23
    {"BIT", InstructionClass::ZeroPage},     // 24
    {"AND", InstructionClass::ZeroPage},     // 25
    {"ROL", InstructionClass::ZeroPage},     // 26
    {"ILLEGAL", InstructionClass::Illegal},  // 27
    {"PLP", InstructionClass::Implied},      // 28
    {"AND", InstructionClass::Immediate},    // 29
    {"ROL", InstructionClass::Implied},      // 2A
    {"ILLEGAL", InstructionClass::Illegal},  // 2B
    {"BIT", InstructionClass::Absolute},     // 2C
    {"AND", InstructionClass::Absolute},     // 2D
    {"ROL", InstructionClass::Absolute},     // 2E
    {"ILLEGAL", InstructionClass::Illegal},  // 2F
    // $30
    {"BMI", InstructionClass::Relative},     // 30
    {"AND", InstructionClass::IndirectY},    // 31
    {"ILLEGAL", InstructionClass::Illegal},  // 32
    {"ILLEGAL", InstructionClass::Illegal},  // 33
    {"ILLEGAL", InstructionClass::Illegal},  // 34
    {"AND", InstructionClass::ZeroPageX},    // 35
    {"ROL", InstructionClass::ZeroPageX},    // 36
    {"ILLEGAL", InstructionClass::Illegal},  // 37
    {"SEC", InstructionClass::Implied},      // 38
    {"AND", InstructionClass::AbsoluteY},    // 39
    {"ILLEGAL", InstructionClass::Illegal},  // 3A
    {"ILLEGAL", InstructionClass::Illegal},  // 3B
    {"ILLEGAL", InstructionClass::Illegal},  // 3C
    {"AND", InstructionClass::AbsoluteX},    // 3D
    {"ROL", InstructionClass::AbsoluteX},    // 3E
    {"ILLEGAL", InstructionClass::Illegal},  // 3F
    // $40
    {"RTI", InstructionClass::Return},       // 40
    {"EOR", InstructionClass::IndirectX},    // 41
    {"ILLEGAL", InstructionClass::Illegal},  // 42
    {"ILLEGAL", InstructionClass::Illegal},  // 43
    {"ILLEGAL", InstructionClass::Illegal},  // 44
    {"EOR", InstructionClass::ZeroPage},     // 45
    {"LSR", InstructionClass::ZeroPage},     // 46
    {"ILLEGAL", InstructionClass::Illegal},  // 47
    {"PHA", InstructionClass::Implied},      // 48
    {"EOR", InstructionClass::Immediate},    // 49
    {"LSR", InstructionClass::Implied},      // 4A
    {"ILLEGAL", InstructionClass::Illegal},  // 4B
    {"JMP", InstructionClass::Jump},         // 4C
    {"EOR", InstructionClass::Absolute},     // 4D
    {"LSR", InstructionClass::Absolute},     // 4E
    {"ILLEGAL", InstructionClass::Illegal},  // 4F
    // $50
    {"BVC", InstructionClass::Relative},     // 50
    {"EOR", InstructionClass::IndirectY},    // 51
    {"ILLEGAL", InstructionClass::Illegal},  // 52
    {"ILLEGAL", InstructionClass::Illegal},  // 53
    {"ILLEGAL", InstructionClass::Illegal},  // 54
    {"EOR", InstructionClass::ZeroPageX},    // 55
    {"LSR", InstructionClass::ZeroPageX},    // 56
    {"ILLEGAL", InstructionClass::Illegal},  // 57
    {"CLI", InstructionClass::Implied},      // 58
    {"EOR", InstructionClass::AbsoluteY},    // 59
    {"ILLEGAL", InstructionClass::Illegal},  // 5A
    {"ILLEGAL", InstructionClass::Illegal},  // 5B
    {"ILLEGAL", InstructionClass::Illegal},  // 5C
    {"EOR", InstructionClass::AbsoluteX},    // 5D
    {"LSR", InstructionClass::AbsoluteX},    // 5E
    {"ILLEGAL", InstructionClass::Illegal},  // 5F
    // $60
    {"RTS", InstructionClass::Return, true},  // 60
    {"ADC", InstructionClass::IndirectX},     // 61
    {"ILLEGAL", InstructionClass::Illegal},   // 62
    {"ILLEGAL", InstructionClass::Illegal},   // 63
    {"ILLEGAL", InstructionClass::Illegal},   // 64
    {"ADC", InstructionClass::ZeroPage},      // 65
    {"ROR", InstructionClass::ZeroPage},      // 66
    {"ILLEGAL", InstructionClass::Illegal},   // 67
    {"PLA", InstructionClass::Implied},       // 68
    {"ADC", InstructionClass::Immediate},     // 69
    {"ROR", InstructionClass::Implied},       // 6A
    {"ILLEGAL", InstructionClass::Illegal},   // 6B
    {"JMP", InstructionClass::JumpIndirect},  // 6C
    {"ADC", InstructionClass::Absolute},      // 6D
    {"ROR", InstructionClass::Absolute},      // 6E
    {"ILLEGAL", InstructionClass::Illegal},   // 6F
    // $70
    {"BVS", InstructionClass::Relative},     // 70
    {"ADC", InstructionClass::IndirectY},    // 71
    {"ILLEGAL", InstructionClass::Illegal},  // 72
    {"ILLEGAL", InstructionClass::Illegal},  // 73
    {"ILLEGAL", InstructionClass::Illegal},  // 74
    {"ADC", InstructionClass::ZeroPageX},    // 75
    {"ROR", InstructionClass::ZeroPageX},    // 76
    {"ILLEGAL", InstructionClass::Illegal},  // 77
    {"SEI", InstructionClass::Implied},      // 78
    {"ADC", InstructionClass::AbsoluteY},    // 79
    {"ILLEGAL", InstructionClass::Illegal},  // 7A
    {"ILLEGAL", InstructionClass::Illegal},  // 7B
    {"ILLEGAL", InstructionClass::Illegal},  // 7C
    {"ADC", InstructionClass::AbsoluteX},    // 7D
    {"ROR", InstructionClass::AbsoluteX},    // 7E
    {"ILLEGAL", InstructionClass::Illegal},  // 7F
    // $80
    {"ILLEGAL", InstructionClass::Illegal},  // 80
    {"STA", InstructionClass::IndirectX},    // 81
    {"ILLEGAL", InstructionClass::Illegal},  // 82
    {"ILLEGAL", InstructionClass::Illegal},  // 83
    {"STY", InstructionClass::ZeroPage},     // 84
    {"STA", InstructionClass::ZeroPage},     // 85
    {"STX", InstructionClass::ZeroPage},     // 86
    {"ILLEGAL", InstructionClass::Illegal},  // 87
    {"DEY", InstructionClass::Implied},      // 88
    {"ILLEGAL", InstructionClass::Illegal},  // 89
    {"TXA", InstructionClass::Implied},      // 8A
    {"ILLEGAL", InstructionClass::Illegal},  // 8B
    {"STY", InstructionClass::Absolute},     // 8C
    {"STA", InstructionClass::Absolute},     // 8D
    {"STX", InstructionClass::Absolute},     // 8E
    {"ILLEGAL", InstructionClass::Illegal},  // 8F
    // $90
    {"BCC", InstructionClass::Relative},     // 90
    {"STA", InstructionClass::IndirectY},    // 91
    {"ILLEGAL", InstructionClass::Illegal},  // 92
    {"ILLEGAL", InstructionClass::Illegal},  // 93
    {"STY", InstructionClass::ZeroPageX},    // 94
    {"STA", InstructionClass::ZeroPageX},    // 95
    {"STX", InstructionClass::ZeroPageY},    // 96
    {"ILLEGAL", InstructionClass::Illegal},  // 97
    {"TYA", InstructionClass::Implied},      // 98
    {"STA", InstructionClass::AbsoluteY},    // 99
    {"TXS", InstructionClass::Implied},      // 9A
    {"ILLEGAL", InstructionClass::Illegal},  // 9B
    {"ILLEGAL", InstructionClass::Illegal},  // 9C
    {"STA", InstructionClass::AbsoluteX},    // 9D
    {"ILLEGAL", InstructionClass::Illegal},  // 9E
    {"ILLEGAL", InstructionClass::Illegal},  // 9F
    // $A0
    {"LDY", InstructionClass::Immediate},    // A0
    {"LDA", InstructionClass::IndirectX},    // A1
    {"LDX", InstructionClass::Immediate},    // A2
    {"ILLEGAL", InstructionClass::Illegal},  // A3
    {"LDY", InstructionClass::ZeroPage},     // A4
    {"LDA", InstructionClass::ZeroPage},     // A5
    {"LDX", InstructionClass::ZeroPage},     // A6
    {"ILLEGAL", InstructionClass::Illegal},  // A7
    {"TAY", InstructionClass::Implied},      // A8
    {"LDA", InstructionClass::Immediate},    // A9
    {"TAX", InstructionClass::Implied},      // AA
    {"ILLEGAL", InstructionClass::Illegal},  // AB
    {"LDY", InstructionClass::Absolute},     // AC
    {"LDA", InstructionClass::Absolute},     // AD
    {"LDX", InstructionClass::Absolute},     // AE
    {"ILLEGAL", InstructionClass::Illegal},  // AF
    // $B0
    {"BCS", InstructionClass::Relative},     // B0
    {"LDA", InstructionClass::IndirectY},    // B1
    {"ILLEGAL", InstructionClass::Illegal},  // B2
    {"ILLEGAL", InstructionClass::Illegal},  // B3
    {"LDY", InstructionClass::ZeroPageX},    // B4
    {"LDA", InstructionClass::ZeroPageX},    // B5
    {"LDX", InstructionClass::ZeroPageY},    // B6
    {"ILLEGAL", InstructionClass::Illegal},  // B7
    {"CLV", InstructionClass::Implied},      // B8
    {"LDA", InstructionClass::AbsoluteY},    // B9
    {"TSX", InstructionClass::Implied},      // BA
    {"ILLEGAL", InstructionClass::Illegal},  // BB
    {"LDY", InstructionClass::AbsoluteX},    // BC
    {"LDA", InstructionClass::AbsoluteX},    // BD
    {"LDX", InstructionClass::AbsoluteY},    // BE
    {"ILLEGAL", InstructionClass::Illegal},  // BF
    // $C0
    {"CPY", InstructionClass::Immediate},    // C0
    {"CMP", InstructionClass::IndirectX},    // C1
    {"ILLEGAL", InstructionClass::Illegal},  // C2
    {"ILLEGAL", InstructionClass::Illegal},  // C3
    {"CPY", InstructionClass::ZeroPage},     // C4
    {"CMP", InstructionClass::ZeroPage},     // C5
    {"DEC", InstructionClass::ZeroPage},     // C6
    {"ILLEGAL", InstructionClass::Illegal},  // C7
    {"INY", InstructionClass::Implied},      // C8
    {"CMP", InstructionClass::Immediate},    // C9
    {"DEX", InstructionClass::Implied},      // CA
    {"ILLEGAL", InstructionClass::Illegal},  // CB
    {"CPY", InstructionClass::Absolute},     // CC
    {"CMP", InstructionClass::Absolute},     // CD
    {"DEC", InstructionClass::Absolute},     // CE
    {"ILLEGAL", InstructionClass::Illegal},  // CF
    // $D0
    {"BNE", InstructionClass::Relative},     // D0
    {"CMP", InstructionClass::IndirectY},    // D1
    {"ILLEGAL", InstructionClass::Illegal},  // D2
    {"ILLEGAL", InstructionClass::Illegal},  // D3
    {"ILLEGAL", InstructionClass::Illegal},  // D4
    {"CMP", InstructionClass::ZeroPageX},    // D5
    {"DEC", InstructionClass::ZeroPageX},    // D6
    {"ILLEGAL", InstructionClass::Illegal},  // D7
    {"CLD", InstructionClass::Implied},      // D8
    {"CMP", InstructionClass::AbsoluteY},    // D9
    {"ILLEGAL", InstructionClass::Illegal},  // DA
    {"ILLEGAL", InstructionClass::Illegal},  // DB
    {"ILLEGAL", InstructionClass::Illegal},  // DC
    {"CMP", InstructionClass::AbsoluteX},    // DD
    {"DEC", InstructionClass::AbsoluteX},    // DE
    {"ILLEGAL", InstructionClass::Illegal},  // DF
    // $E0
    {"CPX", InstructionClass::Immediate},    // E0
    {"SBC", InstructionClass::IndirectX},    // E1
    {"ILLEGAL", InstructionClass::Illegal},  // E2
    {"ILLEGAL", InstructionClass::Illegal},  // E3
    {"CPX", InstructionClass::ZeroPage},     // E4
    {"SBC", InstructionClass::ZeroPage},     // E5
    {"INC", InstructionClass::ZeroPage},     // E6
    {"ILLEGAL", InstructionClass::Illegal},  // E7
    {"INX", InstructionClass::Implied},      // E8
    {"SBC", InstructionClass::Immediate},    // E9
    {"NOP", InstructionClass::Implied},      // EA
    {"ILLEGAL", InstructionClass::Illegal},  // EB
    {"CPX", InstructionClass::Absolute},     // EC
    {"SBC", InstructionClass::Absolute},     // ED
    {"INC", InstructionClass::Absolute},     // EE
    {"ILLEGAL", InstructionClass::Illegal},  // EF
    // $F0
    {"BEQ", InstructionClass::Relative},     // F0
    {"SBC", InstructionClass::IndirectY},    // F1
    {"ILLEGAL", InstructionClass::Illegal},  // F2
    {"ILLEGAL", InstructionClass::Illegal},  // F3
    {"ILLEGAL", InstructionClass::Illegal},  // F4
    {"SBC", InstructionClass::ZeroPageX},    // F5
    {"INC", InstructionClass::ZeroPageX},    // F6
    {"ILLEGAL", InstructionClass::Illegal},  // F7
    {"SED", InstructionClass::Implied},      // F8
    {"SBC", InstructionClass::AbsoluteY},    // F9
    {"ILLEGAL", InstructionClass::Illegal},  // FA
    {"ILLEGAL", InstructionClass::Illegal},  // FB
    {"ILLEGAL", InstructionClass::Illegal},  // FC
    {"SBC", InstructionClass::AbsoluteX},    // FD
    {"INC", InstructionClass::AbsoluteX},    // FE
    {"ILLEGAL", InstructionClass::Illegal},  // FF
};
static_assert(sizeof opcode_table / sizeof opcode_table[0] == 256,
              "one row per opcode byte");

constexpr const char* mnemonic_of(uint8_t opcode) {
  return opcode_table[opcode].mnemonic;
}

constexpr InstructionClass class_of(uint8_t opcode) {
  return opcode_table[opcode].instruction_class;
}

inline bool shortens_sub_header(uint8_t opcode) {
  return opcode_table[opcode].shortens_sub_header;
}

// Bytes of an instruction of the class, the opcode included: 1, 2 or 3.
constexpr uint32_t length_of(InstructionClass instruction_class) {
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

#endif  // QUARNEL_CPU_OPCODE_TABLE_H_
