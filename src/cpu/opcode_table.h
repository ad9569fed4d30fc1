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
  // The 65C02's own.
  ZeroPageIndirect,     // (zp)
  JumpIndexedIndirect,  // JMP (abs,X): through a table of words
  ZeroPageRelative,     // BBR, BBS: a zero-page byte's bit, then a branch
  Illegal,              // no documented instruction
};

constexpr int kInstructionClassCount =
    static_cast<int>(InstructionClass::Illegal) + 1;

// Which instruction set has an opcode: the documented NMOS set, the
// stable unofficial opcodes (R6502X), or the 65C02's: its additions, the
// Rockwell and WDC bit and wait instructions (RMB, SMB, BBR, BBS, WAI,
// STP), and the opcodes it leaves undefined, which are NOPs of a size.
enum class Origin : uint8_t { Documented, Unofficial, Cmos, Rockwell, CmosNop };

// The instruction set a listing decodes.
enum class InstructionSet : uint8_t { Documented, WithUnofficial, Cmos65C02 };

struct OpcodeRow {
  const char* mnemonic;  // "ILLEGAL" for opcodes of no set; "RMB0" has four
  InstructionClass instruction_class;
  Origin origin = Origin::Documented;
};

struct OpcodeTable {
  OpcodeRow rows[256];
};

// The documented NMOS instruction set and the stable unofficial opcodes;
// the rest (JAM and the unstable ones) is Illegal in every set.
inline constexpr OpcodeRow opcode_table[] = {
    // $00
    {"BRK", InstructionClass::Implied},      // 00
    {"ORA", InstructionClass::IndirectX},    // 01
    {"ILLEGAL", InstructionClass::Illegal},  // 02
    {"SLO", InstructionClass::IndirectX, Origin::Unofficial},  // 03
    {"NOP", InstructionClass::ZeroPage, Origin::Unofficial},  // 04
    {"ORA", InstructionClass::ZeroPage},     // 05
    {"ASL", InstructionClass::ZeroPage},     // 06
    {"SLO", InstructionClass::ZeroPage, Origin::Unofficial},  // 07
    {"PHP", InstructionClass::Implied},      // 08
    {"ORA", InstructionClass::Immediate},    // 09
    {"ASL", InstructionClass::Implied},      // 0A
    {"ANC", InstructionClass::Immediate, Origin::Unofficial},  // 0B
    {"NOP", InstructionClass::Absolute, Origin::Unofficial},  // 0C
    {"ORA", InstructionClass::Absolute},     // 0D
    {"ASL", InstructionClass::Absolute},     // 0E
    {"SLO", InstructionClass::Absolute, Origin::Unofficial},  // 0F
    // $10
    {"BPL", InstructionClass::Relative},     // 10
    {"ORA", InstructionClass::IndirectY},    // 11
    {"ILLEGAL", InstructionClass::Illegal},  // 12
    {"SLO", InstructionClass::IndirectY, Origin::Unofficial},  // 13
    {"NOP", InstructionClass::ZeroPageX, Origin::Unofficial},  // 14
    {"ORA", InstructionClass::ZeroPageX},    // 15
    {"ASL", InstructionClass::ZeroPageX},    // 16
    {"SLO", InstructionClass::ZeroPageX, Origin::Unofficial},  // 17
    {"CLC", InstructionClass::Implied},      // 18
    {"ORA", InstructionClass::AbsoluteY},    // 19
    {"NOP", InstructionClass::Implied, Origin::Unofficial},  // 1A
    {"SLO", InstructionClass::AbsoluteY, Origin::Unofficial},  // 1B
    {"NOP", InstructionClass::AbsoluteX, Origin::Unofficial},  // 1C
    {"ORA", InstructionClass::AbsoluteX},    // 1D
    {"ASL", InstructionClass::AbsoluteX},    // 1E
    {"SLO", InstructionClass::AbsoluteX, Origin::Unofficial},  // 1F
    // $20
    {"JSR", InstructionClass::Subroutine},   // 20
    {"AND", InstructionClass::IndirectX},    // 21
    {"ILLEGAL", InstructionClass::Illegal},  // 22
    {"RLA", InstructionClass::IndirectX, Origin::Unofficial},  // 23
    {"BIT", InstructionClass::ZeroPage},     // 24
    {"AND", InstructionClass::ZeroPage},     // 25
    {"ROL", InstructionClass::ZeroPage},     // 26
    {"RLA", InstructionClass::ZeroPage, Origin::Unofficial},  // 27
    {"PLP", InstructionClass::Implied},      // 28
    {"AND", InstructionClass::Immediate},    // 29
    {"ROL", InstructionClass::Implied},      // 2A
    {"ANC", InstructionClass::Immediate, Origin::Unofficial},  // 2B
    {"BIT", InstructionClass::Absolute},     // 2C
    {"AND", InstructionClass::Absolute},     // 2D
    {"ROL", InstructionClass::Absolute},     // 2E
    {"RLA", InstructionClass::Absolute, Origin::Unofficial},  // 2F
    // $30
    {"BMI", InstructionClass::Relative},     // 30
    {"AND", InstructionClass::IndirectY},    // 31
    {"ILLEGAL", InstructionClass::Illegal},  // 32
    {"RLA", InstructionClass::IndirectY, Origin::Unofficial},  // 33
    {"NOP", InstructionClass::ZeroPageX, Origin::Unofficial},  // 34
    {"AND", InstructionClass::ZeroPageX},    // 35
    {"ROL", InstructionClass::ZeroPageX},    // 36
    {"RLA", InstructionClass::ZeroPageX, Origin::Unofficial},  // 37
    {"SEC", InstructionClass::Implied},      // 38
    {"AND", InstructionClass::AbsoluteY},    // 39
    {"NOP", InstructionClass::Implied, Origin::Unofficial},  // 3A
    {"RLA", InstructionClass::AbsoluteY, Origin::Unofficial},  // 3B
    {"NOP", InstructionClass::AbsoluteX, Origin::Unofficial},  // 3C
    {"AND", InstructionClass::AbsoluteX},    // 3D
    {"ROL", InstructionClass::AbsoluteX},    // 3E
    {"RLA", InstructionClass::AbsoluteX, Origin::Unofficial},  // 3F
    // $40
    {"RTI", InstructionClass::Return},       // 40
    {"EOR", InstructionClass::IndirectX},    // 41
    {"ILLEGAL", InstructionClass::Illegal},  // 42
    {"SRE", InstructionClass::IndirectX, Origin::Unofficial},  // 43
    {"NOP", InstructionClass::ZeroPage, Origin::Unofficial},  // 44
    {"EOR", InstructionClass::ZeroPage},     // 45
    {"LSR", InstructionClass::ZeroPage},     // 46
    {"SRE", InstructionClass::ZeroPage, Origin::Unofficial},  // 47
    {"PHA", InstructionClass::Implied},      // 48
    {"EOR", InstructionClass::Immediate},    // 49
    {"LSR", InstructionClass::Implied},      // 4A
    {"ALR", InstructionClass::Immediate, Origin::Unofficial},  // 4B
    {"JMP", InstructionClass::Jump},         // 4C
    {"EOR", InstructionClass::Absolute},     // 4D
    {"LSR", InstructionClass::Absolute},     // 4E
    {"SRE", InstructionClass::Absolute, Origin::Unofficial},  // 4F
    // $50
    {"BVC", InstructionClass::Relative},     // 50
    {"EOR", InstructionClass::IndirectY},    // 51
    {"ILLEGAL", InstructionClass::Illegal},  // 52
    {"SRE", InstructionClass::IndirectY, Origin::Unofficial},  // 53
    {"NOP", InstructionClass::ZeroPageX, Origin::Unofficial},  // 54
    {"EOR", InstructionClass::ZeroPageX},    // 55
    {"LSR", InstructionClass::ZeroPageX},    // 56
    {"SRE", InstructionClass::ZeroPageX, Origin::Unofficial},  // 57
    {"CLI", InstructionClass::Implied},      // 58
    {"EOR", InstructionClass::AbsoluteY},    // 59
    {"NOP", InstructionClass::Implied, Origin::Unofficial},  // 5A
    {"SRE", InstructionClass::AbsoluteY, Origin::Unofficial},  // 5B
    {"NOP", InstructionClass::AbsoluteX, Origin::Unofficial},  // 5C
    {"EOR", InstructionClass::AbsoluteX},    // 5D
    {"LSR", InstructionClass::AbsoluteX},    // 5E
    {"SRE", InstructionClass::AbsoluteX, Origin::Unofficial},  // 5F
    // $60
    {"RTS", InstructionClass::Return},  // 60
    {"ADC", InstructionClass::IndirectX},     // 61
    {"ILLEGAL", InstructionClass::Illegal},   // 62
    {"RRA", InstructionClass::IndirectX, Origin::Unofficial},  // 63
    {"NOP", InstructionClass::ZeroPage, Origin::Unofficial},  // 64
    {"ADC", InstructionClass::ZeroPage},      // 65
    {"ROR", InstructionClass::ZeroPage},      // 66
    {"RRA", InstructionClass::ZeroPage, Origin::Unofficial},  // 67
    {"PLA", InstructionClass::Implied},       // 68
    {"ADC", InstructionClass::Immediate},     // 69
    {"ROR", InstructionClass::Implied},       // 6A
    {"ARR", InstructionClass::Immediate, Origin::Unofficial},  // 6B
    {"JMP", InstructionClass::JumpIndirect},  // 6C
    {"ADC", InstructionClass::Absolute},      // 6D
    {"ROR", InstructionClass::Absolute},      // 6E
    {"RRA", InstructionClass::Absolute, Origin::Unofficial},  // 6F
    // $70
    {"BVS", InstructionClass::Relative},     // 70
    {"ADC", InstructionClass::IndirectY},    // 71
    {"ILLEGAL", InstructionClass::Illegal},  // 72
    {"RRA", InstructionClass::IndirectY, Origin::Unofficial},  // 73
    {"NOP", InstructionClass::ZeroPageX, Origin::Unofficial},  // 74
    {"ADC", InstructionClass::ZeroPageX},    // 75
    {"ROR", InstructionClass::ZeroPageX},    // 76
    {"RRA", InstructionClass::ZeroPageX, Origin::Unofficial},  // 77
    {"SEI", InstructionClass::Implied},      // 78
    {"ADC", InstructionClass::AbsoluteY},    // 79
    {"NOP", InstructionClass::Implied, Origin::Unofficial},  // 7A
    {"RRA", InstructionClass::AbsoluteY, Origin::Unofficial},  // 7B
    {"NOP", InstructionClass::AbsoluteX, Origin::Unofficial},  // 7C
    {"ADC", InstructionClass::AbsoluteX},    // 7D
    {"ROR", InstructionClass::AbsoluteX},    // 7E
    {"RRA", InstructionClass::AbsoluteX, Origin::Unofficial},  // 7F
    // $80
    {"NOP", InstructionClass::Immediate, Origin::Unofficial},  // 80
    {"STA", InstructionClass::IndirectX},    // 81
    {"NOP", InstructionClass::Immediate, Origin::Unofficial},  // 82
    {"SAX", InstructionClass::IndirectX, Origin::Unofficial},  // 83
    {"STY", InstructionClass::ZeroPage},     // 84
    {"STA", InstructionClass::ZeroPage},     // 85
    {"STX", InstructionClass::ZeroPage},     // 86
    {"SAX", InstructionClass::ZeroPage, Origin::Unofficial},  // 87
    {"DEY", InstructionClass::Implied},      // 88
    {"NOP", InstructionClass::Immediate, Origin::Unofficial},  // 89
    {"TXA", InstructionClass::Implied},      // 8A
    {"ILLEGAL", InstructionClass::Illegal},  // 8B
    {"STY", InstructionClass::Absolute},     // 8C
    {"STA", InstructionClass::Absolute},     // 8D
    {"STX", InstructionClass::Absolute},     // 8E
    {"SAX", InstructionClass::Absolute, Origin::Unofficial},  // 8F
    // $90
    {"BCC", InstructionClass::Relative},     // 90
    {"STA", InstructionClass::IndirectY},    // 91
    {"ILLEGAL", InstructionClass::Illegal},  // 92
    {"ILLEGAL", InstructionClass::Illegal},  // 93
    {"STY", InstructionClass::ZeroPageX},    // 94
    {"STA", InstructionClass::ZeroPageX},    // 95
    {"STX", InstructionClass::ZeroPageY},    // 96
    {"SAX", InstructionClass::ZeroPageY, Origin::Unofficial},  // 97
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
    {"LAX", InstructionClass::IndirectX, Origin::Unofficial},  // A3
    {"LDY", InstructionClass::ZeroPage},     // A4
    {"LDA", InstructionClass::ZeroPage},     // A5
    {"LDX", InstructionClass::ZeroPage},     // A6
    {"LAX", InstructionClass::ZeroPage, Origin::Unofficial},  // A7
    {"TAY", InstructionClass::Implied},      // A8
    {"LDA", InstructionClass::Immediate},    // A9
    {"TAX", InstructionClass::Implied},      // AA
    {"ILLEGAL", InstructionClass::Illegal},  // AB
    {"LDY", InstructionClass::Absolute},     // AC
    {"LDA", InstructionClass::Absolute},     // AD
    {"LDX", InstructionClass::Absolute},     // AE
    {"LAX", InstructionClass::Absolute, Origin::Unofficial},  // AF
    // $B0
    {"BCS", InstructionClass::Relative},     // B0
    {"LDA", InstructionClass::IndirectY},    // B1
    {"ILLEGAL", InstructionClass::Illegal},  // B2
    {"LAX", InstructionClass::IndirectY, Origin::Unofficial},  // B3
    {"LDY", InstructionClass::ZeroPageX},    // B4
    {"LDA", InstructionClass::ZeroPageX},    // B5
    {"LDX", InstructionClass::ZeroPageY},    // B6
    {"LAX", InstructionClass::ZeroPageY, Origin::Unofficial},  // B7
    {"CLV", InstructionClass::Implied},      // B8
    {"LDA", InstructionClass::AbsoluteY},    // B9
    {"TSX", InstructionClass::Implied},      // BA
    {"LAS", InstructionClass::AbsoluteY, Origin::Unofficial},  // BB
    {"LDY", InstructionClass::AbsoluteX},    // BC
    {"LDA", InstructionClass::AbsoluteX},    // BD
    {"LDX", InstructionClass::AbsoluteY},    // BE
    {"LAX", InstructionClass::AbsoluteY, Origin::Unofficial},  // BF
    // $C0
    {"CPY", InstructionClass::Immediate},    // C0
    {"CMP", InstructionClass::IndirectX},    // C1
    {"NOP", InstructionClass::Immediate, Origin::Unofficial},  // C2
    {"DCP", InstructionClass::IndirectX, Origin::Unofficial},  // C3
    {"CPY", InstructionClass::ZeroPage},     // C4
    {"CMP", InstructionClass::ZeroPage},     // C5
    {"DEC", InstructionClass::ZeroPage},     // C6
    {"DCP", InstructionClass::ZeroPage, Origin::Unofficial},  // C7
    {"INY", InstructionClass::Implied},      // C8
    {"CMP", InstructionClass::Immediate},    // C9
    {"DEX", InstructionClass::Implied},      // CA
    {"AXS", InstructionClass::Immediate, Origin::Unofficial},  // CB
    {"CPY", InstructionClass::Absolute},     // CC
    {"CMP", InstructionClass::Absolute},     // CD
    {"DEC", InstructionClass::Absolute},     // CE
    {"DCP", InstructionClass::Absolute, Origin::Unofficial},  // CF
    // $D0
    {"BNE", InstructionClass::Relative},     // D0
    {"CMP", InstructionClass::IndirectY},    // D1
    {"ILLEGAL", InstructionClass::Illegal},  // D2
    {"DCP", InstructionClass::IndirectY, Origin::Unofficial},  // D3
    {"NOP", InstructionClass::ZeroPageX, Origin::Unofficial},  // D4
    {"CMP", InstructionClass::ZeroPageX},    // D5
    {"DEC", InstructionClass::ZeroPageX},    // D6
    {"DCP", InstructionClass::ZeroPageX, Origin::Unofficial},  // D7
    {"CLD", InstructionClass::Implied},      // D8
    {"CMP", InstructionClass::AbsoluteY},    // D9
    {"NOP", InstructionClass::Implied, Origin::Unofficial},  // DA
    {"DCP", InstructionClass::AbsoluteY, Origin::Unofficial},  // DB
    {"NOP", InstructionClass::AbsoluteX, Origin::Unofficial},  // DC
    {"CMP", InstructionClass::AbsoluteX},    // DD
    {"DEC", InstructionClass::AbsoluteX},    // DE
    {"DCP", InstructionClass::AbsoluteX, Origin::Unofficial},  // DF
    // $E0
    {"CPX", InstructionClass::Immediate},    // E0
    {"SBC", InstructionClass::IndirectX},    // E1
    {"NOP", InstructionClass::Immediate, Origin::Unofficial},  // E2
    {"ISC", InstructionClass::IndirectX, Origin::Unofficial},  // E3
    {"CPX", InstructionClass::ZeroPage},     // E4
    {"SBC", InstructionClass::ZeroPage},     // E5
    {"INC", InstructionClass::ZeroPage},     // E6
    {"ISC", InstructionClass::ZeroPage, Origin::Unofficial},  // E7
    {"INX", InstructionClass::Implied},      // E8
    {"SBC", InstructionClass::Immediate},    // E9
    {"NOP", InstructionClass::Implied},      // EA
    {"SBC", InstructionClass::Immediate, Origin::Unofficial},  // EB
    {"CPX", InstructionClass::Absolute},     // EC
    {"SBC", InstructionClass::Absolute},     // ED
    {"INC", InstructionClass::Absolute},     // EE
    {"ISC", InstructionClass::Absolute, Origin::Unofficial},  // EF
    // $F0
    {"BEQ", InstructionClass::Relative},     // F0
    {"SBC", InstructionClass::IndirectY},    // F1
    {"ILLEGAL", InstructionClass::Illegal},  // F2
    {"ISC", InstructionClass::IndirectY, Origin::Unofficial},  // F3
    {"NOP", InstructionClass::ZeroPageX, Origin::Unofficial},  // F4
    {"SBC", InstructionClass::ZeroPageX},    // F5
    {"INC", InstructionClass::ZeroPageX},    // F6
    {"ISC", InstructionClass::ZeroPageX, Origin::Unofficial},  // F7
    {"SED", InstructionClass::Implied},      // F8
    {"SBC", InstructionClass::AbsoluteY},    // F9
    {"NOP", InstructionClass::Implied, Origin::Unofficial},  // FA
    {"ISC", InstructionClass::AbsoluteY, Origin::Unofficial},  // FB
    {"NOP", InstructionClass::AbsoluteX, Origin::Unofficial},  // FC
    {"SBC", InstructionClass::AbsoluteX},    // FD
    {"INC", InstructionClass::AbsoluteX},    // FE
    {"ISC", InstructionClass::AbsoluteX, Origin::Unofficial},  // FF
};
static_assert(sizeof opcode_table / sizeof opcode_table[0] == 256,
              "one row per opcode byte");

// What the 65C02 adds and changes: every byte the NMOS documented set
// leaves undefined is either one of these or a NOP of its size.
struct CmosRow {
  uint8_t opcode;
  OpcodeRow row;
};

#define QUARNEL_CMOS(opcode, mnemonic, form, origin) \
  {opcode, {mnemonic, InstructionClass::form, Origin::origin}}
inline constexpr CmosRow kCmosRows[] = {
    QUARNEL_CMOS(0x04, "TSB", ZeroPage, Cmos),
    QUARNEL_CMOS(0x0C, "TSB", Absolute, Cmos),
    QUARNEL_CMOS(0x14, "TRB", ZeroPage, Cmos),
    QUARNEL_CMOS(0x1C, "TRB", Absolute, Cmos),
    QUARNEL_CMOS(0x12, "ORA", ZeroPageIndirect, Cmos),
    QUARNEL_CMOS(0x32, "AND", ZeroPageIndirect, Cmos),
    QUARNEL_CMOS(0x52, "EOR", ZeroPageIndirect, Cmos),
    QUARNEL_CMOS(0x72, "ADC", ZeroPageIndirect, Cmos),
    QUARNEL_CMOS(0x92, "STA", ZeroPageIndirect, Cmos),
    QUARNEL_CMOS(0xB2, "LDA", ZeroPageIndirect, Cmos),
    QUARNEL_CMOS(0xD2, "CMP", ZeroPageIndirect, Cmos),
    QUARNEL_CMOS(0xF2, "SBC", ZeroPageIndirect, Cmos),
    QUARNEL_CMOS(0x1A, "INC", Implied, Cmos),
    QUARNEL_CMOS(0x3A, "DEC", Implied, Cmos),
    QUARNEL_CMOS(0x34, "BIT", ZeroPageX, Cmos),
    QUARNEL_CMOS(0x3C, "BIT", AbsoluteX, Cmos),
    QUARNEL_CMOS(0x89, "BIT", Immediate, Cmos),
    QUARNEL_CMOS(0x5A, "PHY", Implied, Cmos),
    QUARNEL_CMOS(0x7A, "PLY", Implied, Cmos),
    QUARNEL_CMOS(0xDA, "PHX", Implied, Cmos),
    QUARNEL_CMOS(0xFA, "PLX", Implied, Cmos),
    QUARNEL_CMOS(0x64, "STZ", ZeroPage, Cmos),
    QUARNEL_CMOS(0x74, "STZ", ZeroPageX, Cmos),
    QUARNEL_CMOS(0x9C, "STZ", Absolute, Cmos),
    QUARNEL_CMOS(0x9E, "STZ", AbsoluteX, Cmos),
    QUARNEL_CMOS(0x7C, "JMP", JumpIndexedIndirect, Cmos),
    QUARNEL_CMOS(0x80, "BRA", Relative, Cmos),
    QUARNEL_CMOS(0xCB, "WAI", Implied, Rockwell),
    QUARNEL_CMOS(0xDB, "STP", Implied, Rockwell),
    QUARNEL_CMOS(0x07, "RMB0", ZeroPage, Rockwell),
    QUARNEL_CMOS(0x17, "RMB1", ZeroPage, Rockwell),
    QUARNEL_CMOS(0x27, "RMB2", ZeroPage, Rockwell),
    QUARNEL_CMOS(0x37, "RMB3", ZeroPage, Rockwell),
    QUARNEL_CMOS(0x47, "RMB4", ZeroPage, Rockwell),
    QUARNEL_CMOS(0x57, "RMB5", ZeroPage, Rockwell),
    QUARNEL_CMOS(0x67, "RMB6", ZeroPage, Rockwell),
    QUARNEL_CMOS(0x77, "RMB7", ZeroPage, Rockwell),
    QUARNEL_CMOS(0x87, "SMB0", ZeroPage, Rockwell),
    QUARNEL_CMOS(0x97, "SMB1", ZeroPage, Rockwell),
    QUARNEL_CMOS(0xA7, "SMB2", ZeroPage, Rockwell),
    QUARNEL_CMOS(0xB7, "SMB3", ZeroPage, Rockwell),
    QUARNEL_CMOS(0xC7, "SMB4", ZeroPage, Rockwell),
    QUARNEL_CMOS(0xD7, "SMB5", ZeroPage, Rockwell),
    QUARNEL_CMOS(0xE7, "SMB6", ZeroPage, Rockwell),
    QUARNEL_CMOS(0xF7, "SMB7", ZeroPage, Rockwell),
    QUARNEL_CMOS(0x0F, "BBR0", ZeroPageRelative, Rockwell),
    QUARNEL_CMOS(0x1F, "BBR1", ZeroPageRelative, Rockwell),
    QUARNEL_CMOS(0x2F, "BBR2", ZeroPageRelative, Rockwell),
    QUARNEL_CMOS(0x3F, "BBR3", ZeroPageRelative, Rockwell),
    QUARNEL_CMOS(0x4F, "BBR4", ZeroPageRelative, Rockwell),
    QUARNEL_CMOS(0x5F, "BBR5", ZeroPageRelative, Rockwell),
    QUARNEL_CMOS(0x6F, "BBR6", ZeroPageRelative, Rockwell),
    QUARNEL_CMOS(0x7F, "BBR7", ZeroPageRelative, Rockwell),
    QUARNEL_CMOS(0x8F, "BBS0", ZeroPageRelative, Rockwell),
    QUARNEL_CMOS(0x9F, "BBS1", ZeroPageRelative, Rockwell),
    QUARNEL_CMOS(0xAF, "BBS2", ZeroPageRelative, Rockwell),
    QUARNEL_CMOS(0xBF, "BBS3", ZeroPageRelative, Rockwell),
    QUARNEL_CMOS(0xCF, "BBS4", ZeroPageRelative, Rockwell),
    QUARNEL_CMOS(0xDF, "BBS5", ZeroPageRelative, Rockwell),
    QUARNEL_CMOS(0xEF, "BBS6", ZeroPageRelative, Rockwell),
    QUARNEL_CMOS(0xFF, "BBS7", ZeroPageRelative, Rockwell),
};
#undef QUARNEL_CMOS

// A byte the 65C02 leaves undefined: a NOP as long as the instruction
// the opcode's column and row would make ($x2 immediate, $44 zero page,
// $54/$D4/$F4 zero page,X, $5C/$DC/$FC absolute; the rest one byte).
constexpr InstructionClass cmos_nop_class(uint8_t opcode) {
  if ((opcode & 0x0F) == 0x02) return InstructionClass::Immediate;
  if (opcode == 0x44) return InstructionClass::ZeroPage;
  if (opcode == 0x54 || opcode == 0xD4 || opcode == 0xF4) {
    return InstructionClass::ZeroPageX;
  }
  if (opcode == 0x5C || opcode == 0xDC || opcode == 0xFC) {
    return InstructionClass::Absolute;
  }
  return InstructionClass::Implied;
}

constexpr OpcodeTable make_cmos_table() {
  OpcodeTable table{};
  for (int opcode = 0; opcode < 256; ++opcode) {
    const OpcodeRow& nmos = opcode_table[opcode];
    bool documented = nmos.origin == Origin::Documented &&
                      nmos.instruction_class != InstructionClass::Illegal;
    table.rows[opcode] =
        documented ? nmos
                   : OpcodeRow{"NOP", cmos_nop_class(static_cast<uint8_t>(opcode)),
                               Origin::CmosNop};
  }
  for (const CmosRow& cmos : kCmosRows) table.rows[cmos.opcode] = cmos.row;
  return table;
}

// The 65C02 (R65C02): every byte decodes.
inline constexpr OpcodeTable kCmosTable = make_cmos_table();

// Whether `set` decodes the opcode.
constexpr bool in_set(uint8_t opcode, InstructionSet set) {
  return set == InstructionSet::Cmos65C02 ||
         opcode_table[opcode].origin == Origin::Documented ||
         set == InstructionSet::WithUnofficial;
}

// The opcode's row in `set`'s table.
constexpr const OpcodeRow& row_of(uint8_t opcode, InstructionSet set) {
  return set == InstructionSet::Cmos65C02 ? kCmosTable.rows[opcode]
                                          : opcode_table[opcode];
}

constexpr const char* mnemonic_of(
    uint8_t opcode, InstructionSet set = InstructionSet::Documented) {
  return in_set(opcode, set) ? row_of(opcode, set).mnemonic : "ILLEGAL";
}

constexpr InstructionClass class_of(
    uint8_t opcode, InstructionSet set = InstructionSet::Documented) {
  return in_set(opcode, set) ? row_of(opcode, set).instruction_class
                             : InstructionClass::Illegal;
}

// Where the opcode comes from in `set`; Documented for one it lacks.
constexpr Origin origin_of(uint8_t opcode, InstructionSet set) {
  return in_set(opcode, set) ? row_of(opcode, set).origin : Origin::Documented;
}

// What an instruction does: one value per mnemonic of either set, which
// the emulator switches on.
enum class Operation : uint8_t {
  ADC, AND, ASL, BCC, BCS, BEQ, BIT, BMI, BNE, BPL, BRK, BVC, BVS, CLC,
  CLD, CLI, CLV, CMP, CPX, CPY, DEC, DEX, DEY, EOR, INC, INX, INY, JMP,
  JSR, LDA, LDX, LDY, LSR, NOP, ORA, PHA, PHP, PLA, PLP, ROL, ROR, RTI,
  RTS, SBC, SEC, SED, SEI, STA, STX, STY, TAX, TAY, TSX, TXA, TXS, TYA,
  // The stable unofficial ones.
  ALR, ANC, ARR, AXS, DCP, ISC, LAS, LAX, RLA, RRA, SAX, SLO, SRE,
  // The 65C02's.
  BRA, PHX, PHY, PLX, PLY, STZ, TRB, TSB, RMB, SMB, BBR, BBS, STP, WAI,
  None,  // an opcode of no set
};

// The status flags, as bits of P.
enum StatusFlag : uint8_t {
  kFlagCarry = 0x01,
  kFlagZero = 0x02,
  kFlagInterrupt = 0x04,
  kFlagDecimal = 0x08,
  kFlagOverflow = 0x40,
  kFlagNegative = 0x80,
};

// What an instruction does to the memory its operand addresses. NOP's
// read is thrown away: none.
enum class Access : uint8_t { None, Read, Write, ReadModifyWrite };

// The facts of an operation: its mnemonic, the flags it reads and writes,
// and its access where it addresses memory.
struct OperationFacts {
  Operation operation;
  const char* mnemonic;
  uint8_t reads;
  uint8_t writes;
  Access access;
};

namespace opcode_facts {
constexpr uint8_t C = kFlagCarry, Z = kFlagZero, I = kFlagInterrupt,
                  D = kFlagDecimal, V = kFlagOverflow, N = kFlagNegative;
constexpr uint8_t NZ = N | Z, All = C | Z | I | D | V | N;
constexpr Access R = Access::Read, W = Access::Write,
                 M = Access::ReadModifyWrite, O = Access::None;
}  // namespace opcode_facts

// In the order of Operation.
inline constexpr OperationFacts kOperations[] = {
#define QUARNEL_OPERATION(name, reads, writes, access) \
  {Operation::name, #name, reads, writes, access}
    QUARNEL_OPERATION(ADC, opcode_facts::C | opcode_facts::D,
                      opcode_facts::NZ | opcode_facts::C | opcode_facts::V,
                      opcode_facts::R),
    QUARNEL_OPERATION(AND, 0, opcode_facts::NZ, opcode_facts::R),
    QUARNEL_OPERATION(ASL, 0, opcode_facts::NZ | opcode_facts::C,
                      opcode_facts::M),
    QUARNEL_OPERATION(BCC, opcode_facts::C, 0, opcode_facts::O),
    QUARNEL_OPERATION(BCS, opcode_facts::C, 0, opcode_facts::O),
    QUARNEL_OPERATION(BEQ, opcode_facts::Z, 0, opcode_facts::O),
    QUARNEL_OPERATION(BIT, 0, opcode_facts::NZ | opcode_facts::V,
                      opcode_facts::R),
    QUARNEL_OPERATION(BMI, opcode_facts::N, 0, opcode_facts::O),
    QUARNEL_OPERATION(BNE, opcode_facts::Z, 0, opcode_facts::O),
    QUARNEL_OPERATION(BPL, opcode_facts::N, 0, opcode_facts::O),
    QUARNEL_OPERATION(BRK, opcode_facts::All, opcode_facts::I,
                      opcode_facts::O),
    QUARNEL_OPERATION(BVC, opcode_facts::V, 0, opcode_facts::O),
    QUARNEL_OPERATION(BVS, opcode_facts::V, 0, opcode_facts::O),
    QUARNEL_OPERATION(CLC, 0, opcode_facts::C, opcode_facts::O),
    QUARNEL_OPERATION(CLD, 0, opcode_facts::D, opcode_facts::O),
    QUARNEL_OPERATION(CLI, 0, opcode_facts::I, opcode_facts::O),
    QUARNEL_OPERATION(CLV, 0, opcode_facts::V, opcode_facts::O),
    QUARNEL_OPERATION(CMP, 0, opcode_facts::NZ | opcode_facts::C,
                      opcode_facts::R),
    QUARNEL_OPERATION(CPX, 0, opcode_facts::NZ | opcode_facts::C,
                      opcode_facts::R),
    QUARNEL_OPERATION(CPY, 0, opcode_facts::NZ | opcode_facts::C,
                      opcode_facts::R),
    QUARNEL_OPERATION(DEC, 0, opcode_facts::NZ, opcode_facts::M),
    QUARNEL_OPERATION(DEX, 0, opcode_facts::NZ, opcode_facts::O),
    QUARNEL_OPERATION(DEY, 0, opcode_facts::NZ, opcode_facts::O),
    QUARNEL_OPERATION(EOR, 0, opcode_facts::NZ, opcode_facts::R),
    QUARNEL_OPERATION(INC, 0, opcode_facts::NZ, opcode_facts::M),
    QUARNEL_OPERATION(INX, 0, opcode_facts::NZ, opcode_facts::O),
    QUARNEL_OPERATION(INY, 0, opcode_facts::NZ, opcode_facts::O),
    QUARNEL_OPERATION(JMP, 0, 0, opcode_facts::O),
    QUARNEL_OPERATION(JSR, 0, 0, opcode_facts::O),
    QUARNEL_OPERATION(LDA, 0, opcode_facts::NZ, opcode_facts::R),
    QUARNEL_OPERATION(LDX, 0, opcode_facts::NZ, opcode_facts::R),
    QUARNEL_OPERATION(LDY, 0, opcode_facts::NZ, opcode_facts::R),
    QUARNEL_OPERATION(LSR, 0, opcode_facts::NZ | opcode_facts::C,
                      opcode_facts::M),
    QUARNEL_OPERATION(NOP, 0, 0, opcode_facts::O),
    QUARNEL_OPERATION(ORA, 0, opcode_facts::NZ, opcode_facts::R),
    QUARNEL_OPERATION(PHA, 0, 0, opcode_facts::O),
    QUARNEL_OPERATION(PHP, opcode_facts::All, 0, opcode_facts::O),
    QUARNEL_OPERATION(PLA, 0, opcode_facts::NZ, opcode_facts::O),
    QUARNEL_OPERATION(PLP, 0, opcode_facts::All, opcode_facts::O),
    QUARNEL_OPERATION(ROL, opcode_facts::C, opcode_facts::NZ | opcode_facts::C,
                      opcode_facts::M),
    QUARNEL_OPERATION(ROR, opcode_facts::C, opcode_facts::NZ | opcode_facts::C,
                      opcode_facts::M),
    QUARNEL_OPERATION(RTI, 0, opcode_facts::All, opcode_facts::O),
    QUARNEL_OPERATION(RTS, 0, 0, opcode_facts::O),
    QUARNEL_OPERATION(SBC, opcode_facts::C | opcode_facts::D,
                      opcode_facts::NZ | opcode_facts::C | opcode_facts::V,
                      opcode_facts::R),
    QUARNEL_OPERATION(SEC, 0, opcode_facts::C, opcode_facts::O),
    QUARNEL_OPERATION(SED, 0, opcode_facts::D, opcode_facts::O),
    QUARNEL_OPERATION(SEI, 0, opcode_facts::I, opcode_facts::O),
    QUARNEL_OPERATION(STA, 0, 0, opcode_facts::W),
    QUARNEL_OPERATION(STX, 0, 0, opcode_facts::W),
    QUARNEL_OPERATION(STY, 0, 0, opcode_facts::W),
    QUARNEL_OPERATION(TAX, 0, opcode_facts::NZ, opcode_facts::O),
    QUARNEL_OPERATION(TAY, 0, opcode_facts::NZ, opcode_facts::O),
    QUARNEL_OPERATION(TSX, 0, opcode_facts::NZ, opcode_facts::O),
    QUARNEL_OPERATION(TXA, 0, opcode_facts::NZ, opcode_facts::O),
    QUARNEL_OPERATION(TXS, 0, 0, opcode_facts::O),
    QUARNEL_OPERATION(TYA, 0, opcode_facts::NZ, opcode_facts::O),
    QUARNEL_OPERATION(ALR, 0, opcode_facts::NZ | opcode_facts::C,
                      opcode_facts::R),
    QUARNEL_OPERATION(ANC, 0, opcode_facts::NZ | opcode_facts::C,
                      opcode_facts::R),
    QUARNEL_OPERATION(ARR, opcode_facts::C,
                      opcode_facts::NZ | opcode_facts::C | opcode_facts::V,
                      opcode_facts::R),
    QUARNEL_OPERATION(AXS, 0, opcode_facts::NZ | opcode_facts::C,
                      opcode_facts::R),
    QUARNEL_OPERATION(DCP, 0, opcode_facts::NZ | opcode_facts::C,
                      opcode_facts::M),
    QUARNEL_OPERATION(ISC, opcode_facts::C | opcode_facts::D,
                      opcode_facts::NZ | opcode_facts::C | opcode_facts::V,
                      opcode_facts::M),
    QUARNEL_OPERATION(LAS, 0, opcode_facts::NZ, opcode_facts::R),
    QUARNEL_OPERATION(LAX, 0, opcode_facts::NZ, opcode_facts::R),
    QUARNEL_OPERATION(RLA, opcode_facts::C, opcode_facts::NZ | opcode_facts::C,
                      opcode_facts::M),
    QUARNEL_OPERATION(RRA, opcode_facts::C | opcode_facts::D,
                      opcode_facts::NZ | opcode_facts::C | opcode_facts::V,
                      opcode_facts::M),
    QUARNEL_OPERATION(SAX, 0, 0, opcode_facts::W),
    QUARNEL_OPERATION(SLO, 0, opcode_facts::NZ | opcode_facts::C,
                      opcode_facts::M),
    QUARNEL_OPERATION(SRE, 0, opcode_facts::NZ | opcode_facts::C,
                      opcode_facts::M),
    QUARNEL_OPERATION(BRA, 0, 0, opcode_facts::O),
    QUARNEL_OPERATION(PHX, 0, 0, opcode_facts::O),
    QUARNEL_OPERATION(PHY, 0, 0, opcode_facts::O),
    QUARNEL_OPERATION(PLX, 0, opcode_facts::NZ, opcode_facts::O),
    QUARNEL_OPERATION(PLY, 0, opcode_facts::NZ, opcode_facts::O),
    QUARNEL_OPERATION(STZ, 0, 0, opcode_facts::W),
    QUARNEL_OPERATION(TRB, 0, opcode_facts::Z, opcode_facts::M),
    QUARNEL_OPERATION(TSB, 0, opcode_facts::Z, opcode_facts::M),
    QUARNEL_OPERATION(RMB, 0, 0, opcode_facts::M),
    QUARNEL_OPERATION(SMB, 0, 0, opcode_facts::M),
    QUARNEL_OPERATION(BBR, 0, 0, opcode_facts::R),
    QUARNEL_OPERATION(BBS, 0, 0, opcode_facts::R),
    QUARNEL_OPERATION(STP, 0, 0, opcode_facts::O),
    QUARNEL_OPERATION(WAI, 0, 0, opcode_facts::O),
    QUARNEL_OPERATION(None, 0, 0, opcode_facts::O),
#undef QUARNEL_OPERATION
};

constexpr bool same_mnemonic(const char* a, const char* b) {
  return a[0] == b[0] && a[1] == b[1] && a[2] == b[2];
}

// The operation a row's mnemonic names: worked out once, at compile time.
constexpr Operation operation_named(const char* mnemonic) {
  for (const OperationFacts& facts : kOperations) {
    if (facts.operation != Operation::None &&
        same_mnemonic(facts.mnemonic, mnemonic)) {
      return facts.operation;
    }
  }
  return Operation::None;
}

struct OperationColumn {
  Operation of[256];
};

constexpr OperationColumn make_operation_column(const OpcodeRow* rows) {
  OperationColumn column{};
  for (int opcode = 0; opcode < 256; ++opcode) {
    column.of[opcode] = operation_named(rows[opcode].mnemonic);
  }
  return column;
}

// The operation columns of the NMOS and the 65C02 tables.
inline constexpr OperationColumn kOperationColumn =
    make_operation_column(opcode_table);
inline constexpr OperationColumn kCmosOperationColumn =
    make_operation_column(kCmosTable.rows);

static_assert(kOperations[static_cast<int>(Operation::SRE)].operation ==
                      Operation::SRE &&
                  kOperations[static_cast<int>(Operation::None)].operation ==
                      Operation::None,
              "kOperations in the order of Operation");
static_assert(kOperationColumn.of[0xA9] == Operation::LDA &&
                  kOperationColumn.of[0xCB] == Operation::AXS &&
                  kOperationColumn.of[0x02] == Operation::None &&
                  kCmosOperationColumn.of[0x0F] == Operation::BBR &&
                  kCmosOperationColumn.of[0x02] == Operation::NOP,
              "the operation column follows the mnemonics");

constexpr Operation operation_of(
    uint8_t opcode, InstructionSet set = InstructionSet::WithUnofficial) {
  return set == InstructionSet::Cmos65C02 ? kCmosOperationColumn.of[opcode]
         : in_set(opcode, set)            ? kOperationColumn.of[opcode]
                                          : Operation::None;
}

constexpr const OperationFacts& facts_of(Operation operation) {
  return kOperations[static_cast<int>(operation)];
}

// What the instruction does to the memory its operand addresses: none
// where it addresses none (immediate, implied, branches and jumps).
constexpr Access access_of(uint8_t opcode, InstructionSet set) {
  switch (class_of(opcode, set)) {
    case InstructionClass::Implied:
    case InstructionClass::Return:
    case InstructionClass::Immediate:
    case InstructionClass::Relative:
    case InstructionClass::Subroutine:
    case InstructionClass::Jump:
    case InstructionClass::JumpIndirect:
    case InstructionClass::JumpIndexedIndirect:
    case InstructionClass::Illegal:
      return Access::None;
    default:
      return facts_of(operation_of(opcode, set)).access;
  }
}

// A JSR or a JMP to an absolute address: its operand is where it goes.
constexpr bool goes_to_operand(uint8_t opcode) {
  return class_of(opcode) == InstructionClass::Subroutine ||
         class_of(opcode) == InstructionClass::Jump;
}

// RTS, RTI, JMP (ptr), JMP (abs,X): where it goes comes from memory.
constexpr bool goes_through_memory(
    uint8_t opcode, InstructionSet set = InstructionSet::Documented) {
  return class_of(opcode, set) == InstructionClass::Return ||
         class_of(opcode, set) == InstructionClass::JumpIndirect ||
         class_of(opcode, set) == InstructionClass::JumpIndexedIndirect;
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
    case InstructionClass::JumpIndexedIndirect:
    case InstructionClass::ZeroPageRelative:
      return 3;
    default:
      return 2;
  }
}

#endif  // QUARNEL_CPU_OPCODE_TABLE_H_
