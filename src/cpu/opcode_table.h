// What the program knows of the 6502: one row per opcode byte.
#ifndef QUARNEL_CPU_OPCODE_TABLE_H_
#define QUARNEL_CPU_OPCODE_TABLE_H_

#include <cstdint>

#include "cpu/operations.h"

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
  Operation operation;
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
    {"BRK", Operation::BRK, InstructionClass::Implied},      // 00
    {"ORA", Operation::ORA, InstructionClass::IndirectX},    // 01
    {"ILLEGAL", Operation::None, InstructionClass::Illegal},  // 02
    {"SLO", Operation::SLO, InstructionClass::IndirectX, Origin::Unofficial},  // 03
    {"NOP", Operation::NOP, InstructionClass::ZeroPage, Origin::Unofficial},  // 04
    {"ORA", Operation::ORA, InstructionClass::ZeroPage},     // 05
    {"ASL", Operation::ASL, InstructionClass::ZeroPage},     // 06
    {"SLO", Operation::SLO, InstructionClass::ZeroPage, Origin::Unofficial},  // 07
    {"PHP", Operation::PHP, InstructionClass::Implied},      // 08
    {"ORA", Operation::ORA, InstructionClass::Immediate},    // 09
    {"ASL", Operation::ASL, InstructionClass::Implied},      // 0A
    {"ANC", Operation::ANC, InstructionClass::Immediate, Origin::Unofficial},  // 0B
    {"NOP", Operation::NOP, InstructionClass::Absolute, Origin::Unofficial},  // 0C
    {"ORA", Operation::ORA, InstructionClass::Absolute},     // 0D
    {"ASL", Operation::ASL, InstructionClass::Absolute},     // 0E
    {"SLO", Operation::SLO, InstructionClass::Absolute, Origin::Unofficial},  // 0F
    // $10
    {"BPL", Operation::BPL, InstructionClass::Relative},     // 10
    {"ORA", Operation::ORA, InstructionClass::IndirectY},    // 11
    {"ILLEGAL", Operation::None, InstructionClass::Illegal},  // 12
    {"SLO", Operation::SLO, InstructionClass::IndirectY, Origin::Unofficial},  // 13
    {"NOP", Operation::NOP, InstructionClass::ZeroPageX, Origin::Unofficial},  // 14
    {"ORA", Operation::ORA, InstructionClass::ZeroPageX},    // 15
    {"ASL", Operation::ASL, InstructionClass::ZeroPageX},    // 16
    {"SLO", Operation::SLO, InstructionClass::ZeroPageX, Origin::Unofficial},  // 17
    {"CLC", Operation::CLC, InstructionClass::Implied},      // 18
    {"ORA", Operation::ORA, InstructionClass::AbsoluteY},    // 19
    {"NOP", Operation::NOP, InstructionClass::Implied, Origin::Unofficial},  // 1A
    {"SLO", Operation::SLO, InstructionClass::AbsoluteY, Origin::Unofficial},  // 1B
    {"NOP", Operation::NOP, InstructionClass::AbsoluteX, Origin::Unofficial},  // 1C
    {"ORA", Operation::ORA, InstructionClass::AbsoluteX},    // 1D
    {"ASL", Operation::ASL, InstructionClass::AbsoluteX},    // 1E
    {"SLO", Operation::SLO, InstructionClass::AbsoluteX, Origin::Unofficial},  // 1F
    // $20
    {"JSR", Operation::JSR, InstructionClass::Subroutine},   // 20
    {"AND", Operation::AND, InstructionClass::IndirectX},    // 21
    {"ILLEGAL", Operation::None, InstructionClass::Illegal},  // 22
    {"RLA", Operation::RLA, InstructionClass::IndirectX, Origin::Unofficial},  // 23
    {"BIT", Operation::BIT, InstructionClass::ZeroPage},     // 24
    {"AND", Operation::AND, InstructionClass::ZeroPage},     // 25
    {"ROL", Operation::ROL, InstructionClass::ZeroPage},     // 26
    {"RLA", Operation::RLA, InstructionClass::ZeroPage, Origin::Unofficial},  // 27
    {"PLP", Operation::PLP, InstructionClass::Implied},      // 28
    {"AND", Operation::AND, InstructionClass::Immediate},    // 29
    {"ROL", Operation::ROL, InstructionClass::Implied},      // 2A
    {"ANC", Operation::ANC, InstructionClass::Immediate, Origin::Unofficial},  // 2B
    {"BIT", Operation::BIT, InstructionClass::Absolute},     // 2C
    {"AND", Operation::AND, InstructionClass::Absolute},     // 2D
    {"ROL", Operation::ROL, InstructionClass::Absolute},     // 2E
    {"RLA", Operation::RLA, InstructionClass::Absolute, Origin::Unofficial},  // 2F
    // $30
    {"BMI", Operation::BMI, InstructionClass::Relative},     // 30
    {"AND", Operation::AND, InstructionClass::IndirectY},    // 31
    {"ILLEGAL", Operation::None, InstructionClass::Illegal},  // 32
    {"RLA", Operation::RLA, InstructionClass::IndirectY, Origin::Unofficial},  // 33
    {"NOP", Operation::NOP, InstructionClass::ZeroPageX, Origin::Unofficial},  // 34
    {"AND", Operation::AND, InstructionClass::ZeroPageX},    // 35
    {"ROL", Operation::ROL, InstructionClass::ZeroPageX},    // 36
    {"RLA", Operation::RLA, InstructionClass::ZeroPageX, Origin::Unofficial},  // 37
    {"SEC", Operation::SEC, InstructionClass::Implied},      // 38
    {"AND", Operation::AND, InstructionClass::AbsoluteY},    // 39
    {"NOP", Operation::NOP, InstructionClass::Implied, Origin::Unofficial},  // 3A
    {"RLA", Operation::RLA, InstructionClass::AbsoluteY, Origin::Unofficial},  // 3B
    {"NOP", Operation::NOP, InstructionClass::AbsoluteX, Origin::Unofficial},  // 3C
    {"AND", Operation::AND, InstructionClass::AbsoluteX},    // 3D
    {"ROL", Operation::ROL, InstructionClass::AbsoluteX},    // 3E
    {"RLA", Operation::RLA, InstructionClass::AbsoluteX, Origin::Unofficial},  // 3F
    // $40
    {"RTI", Operation::RTI, InstructionClass::Return},       // 40
    {"EOR", Operation::EOR, InstructionClass::IndirectX},    // 41
    {"ILLEGAL", Operation::None, InstructionClass::Illegal},  // 42
    {"SRE", Operation::SRE, InstructionClass::IndirectX, Origin::Unofficial},  // 43
    {"NOP", Operation::NOP, InstructionClass::ZeroPage, Origin::Unofficial},  // 44
    {"EOR", Operation::EOR, InstructionClass::ZeroPage},     // 45
    {"LSR", Operation::LSR, InstructionClass::ZeroPage},     // 46
    {"SRE", Operation::SRE, InstructionClass::ZeroPage, Origin::Unofficial},  // 47
    {"PHA", Operation::PHA, InstructionClass::Implied},      // 48
    {"EOR", Operation::EOR, InstructionClass::Immediate},    // 49
    {"LSR", Operation::LSR, InstructionClass::Implied},      // 4A
    {"ALR", Operation::ALR, InstructionClass::Immediate, Origin::Unofficial},  // 4B
    {"JMP", Operation::JMP, InstructionClass::Jump},         // 4C
    {"EOR", Operation::EOR, InstructionClass::Absolute},     // 4D
    {"LSR", Operation::LSR, InstructionClass::Absolute},     // 4E
    {"SRE", Operation::SRE, InstructionClass::Absolute, Origin::Unofficial},  // 4F
    // $50
    {"BVC", Operation::BVC, InstructionClass::Relative},     // 50
    {"EOR", Operation::EOR, InstructionClass::IndirectY},    // 51
    {"ILLEGAL", Operation::None, InstructionClass::Illegal},  // 52
    {"SRE", Operation::SRE, InstructionClass::IndirectY, Origin::Unofficial},  // 53
    {"NOP", Operation::NOP, InstructionClass::ZeroPageX, Origin::Unofficial},  // 54
    {"EOR", Operation::EOR, InstructionClass::ZeroPageX},    // 55
    {"LSR", Operation::LSR, InstructionClass::ZeroPageX},    // 56
    {"SRE", Operation::SRE, InstructionClass::ZeroPageX, Origin::Unofficial},  // 57
    {"CLI", Operation::CLI, InstructionClass::Implied},      // 58
    {"EOR", Operation::EOR, InstructionClass::AbsoluteY},    // 59
    {"NOP", Operation::NOP, InstructionClass::Implied, Origin::Unofficial},  // 5A
    {"SRE", Operation::SRE, InstructionClass::AbsoluteY, Origin::Unofficial},  // 5B
    {"NOP", Operation::NOP, InstructionClass::AbsoluteX, Origin::Unofficial},  // 5C
    {"EOR", Operation::EOR, InstructionClass::AbsoluteX},    // 5D
    {"LSR", Operation::LSR, InstructionClass::AbsoluteX},    // 5E
    {"SRE", Operation::SRE, InstructionClass::AbsoluteX, Origin::Unofficial},  // 5F
    // $60
    {"RTS", Operation::RTS, InstructionClass::Return},  // 60
    {"ADC", Operation::ADC, InstructionClass::IndirectX},     // 61
    {"ILLEGAL", Operation::None, InstructionClass::Illegal},   // 62
    {"RRA", Operation::RRA, InstructionClass::IndirectX, Origin::Unofficial},  // 63
    {"NOP", Operation::NOP, InstructionClass::ZeroPage, Origin::Unofficial},  // 64
    {"ADC", Operation::ADC, InstructionClass::ZeroPage},      // 65
    {"ROR", Operation::ROR, InstructionClass::ZeroPage},      // 66
    {"RRA", Operation::RRA, InstructionClass::ZeroPage, Origin::Unofficial},  // 67
    {"PLA", Operation::PLA, InstructionClass::Implied},       // 68
    {"ADC", Operation::ADC, InstructionClass::Immediate},     // 69
    {"ROR", Operation::ROR, InstructionClass::Implied},       // 6A
    {"ARR", Operation::ARR, InstructionClass::Immediate, Origin::Unofficial},  // 6B
    {"JMP", Operation::JMP, InstructionClass::JumpIndirect},  // 6C
    {"ADC", Operation::ADC, InstructionClass::Absolute},      // 6D
    {"ROR", Operation::ROR, InstructionClass::Absolute},      // 6E
    {"RRA", Operation::RRA, InstructionClass::Absolute, Origin::Unofficial},  // 6F
    // $70
    {"BVS", Operation::BVS, InstructionClass::Relative},     // 70
    {"ADC", Operation::ADC, InstructionClass::IndirectY},    // 71
    {"ILLEGAL", Operation::None, InstructionClass::Illegal},  // 72
    {"RRA", Operation::RRA, InstructionClass::IndirectY, Origin::Unofficial},  // 73
    {"NOP", Operation::NOP, InstructionClass::ZeroPageX, Origin::Unofficial},  // 74
    {"ADC", Operation::ADC, InstructionClass::ZeroPageX},    // 75
    {"ROR", Operation::ROR, InstructionClass::ZeroPageX},    // 76
    {"RRA", Operation::RRA, InstructionClass::ZeroPageX, Origin::Unofficial},  // 77
    {"SEI", Operation::SEI, InstructionClass::Implied},      // 78
    {"ADC", Operation::ADC, InstructionClass::AbsoluteY},    // 79
    {"NOP", Operation::NOP, InstructionClass::Implied, Origin::Unofficial},  // 7A
    {"RRA", Operation::RRA, InstructionClass::AbsoluteY, Origin::Unofficial},  // 7B
    {"NOP", Operation::NOP, InstructionClass::AbsoluteX, Origin::Unofficial},  // 7C
    {"ADC", Operation::ADC, InstructionClass::AbsoluteX},    // 7D
    {"ROR", Operation::ROR, InstructionClass::AbsoluteX},    // 7E
    {"RRA", Operation::RRA, InstructionClass::AbsoluteX, Origin::Unofficial},  // 7F
    // $80
    {"NOP", Operation::NOP, InstructionClass::Immediate, Origin::Unofficial},  // 80
    {"STA", Operation::STA, InstructionClass::IndirectX},    // 81
    {"NOP", Operation::NOP, InstructionClass::Immediate, Origin::Unofficial},  // 82
    {"SAX", Operation::SAX, InstructionClass::IndirectX, Origin::Unofficial},  // 83
    {"STY", Operation::STY, InstructionClass::ZeroPage},     // 84
    {"STA", Operation::STA, InstructionClass::ZeroPage},     // 85
    {"STX", Operation::STX, InstructionClass::ZeroPage},     // 86
    {"SAX", Operation::SAX, InstructionClass::ZeroPage, Origin::Unofficial},  // 87
    {"DEY", Operation::DEY, InstructionClass::Implied},      // 88
    {"NOP", Operation::NOP, InstructionClass::Immediate, Origin::Unofficial},  // 89
    {"TXA", Operation::TXA, InstructionClass::Implied},      // 8A
    {"ILLEGAL", Operation::None, InstructionClass::Illegal},  // 8B
    {"STY", Operation::STY, InstructionClass::Absolute},     // 8C
    {"STA", Operation::STA, InstructionClass::Absolute},     // 8D
    {"STX", Operation::STX, InstructionClass::Absolute},     // 8E
    {"SAX", Operation::SAX, InstructionClass::Absolute, Origin::Unofficial},  // 8F
    // $90
    {"BCC", Operation::BCC, InstructionClass::Relative},     // 90
    {"STA", Operation::STA, InstructionClass::IndirectY},    // 91
    {"ILLEGAL", Operation::None, InstructionClass::Illegal},  // 92
    {"ILLEGAL", Operation::None, InstructionClass::Illegal},  // 93
    {"STY", Operation::STY, InstructionClass::ZeroPageX},    // 94
    {"STA", Operation::STA, InstructionClass::ZeroPageX},    // 95
    {"STX", Operation::STX, InstructionClass::ZeroPageY},    // 96
    {"SAX", Operation::SAX, InstructionClass::ZeroPageY, Origin::Unofficial},  // 97
    {"TYA", Operation::TYA, InstructionClass::Implied},      // 98
    {"STA", Operation::STA, InstructionClass::AbsoluteY},    // 99
    {"TXS", Operation::TXS, InstructionClass::Implied},      // 9A
    {"ILLEGAL", Operation::None, InstructionClass::Illegal},  // 9B
    {"ILLEGAL", Operation::None, InstructionClass::Illegal},  // 9C
    {"STA", Operation::STA, InstructionClass::AbsoluteX},    // 9D
    {"ILLEGAL", Operation::None, InstructionClass::Illegal},  // 9E
    {"ILLEGAL", Operation::None, InstructionClass::Illegal},  // 9F
    // $A0
    {"LDY", Operation::LDY, InstructionClass::Immediate},    // A0
    {"LDA", Operation::LDA, InstructionClass::IndirectX},    // A1
    {"LDX", Operation::LDX, InstructionClass::Immediate},    // A2
    {"LAX", Operation::LAX, InstructionClass::IndirectX, Origin::Unofficial},  // A3
    {"LDY", Operation::LDY, InstructionClass::ZeroPage},     // A4
    {"LDA", Operation::LDA, InstructionClass::ZeroPage},     // A5
    {"LDX", Operation::LDX, InstructionClass::ZeroPage},     // A6
    {"LAX", Operation::LAX, InstructionClass::ZeroPage, Origin::Unofficial},  // A7
    {"TAY", Operation::TAY, InstructionClass::Implied},      // A8
    {"LDA", Operation::LDA, InstructionClass::Immediate},    // A9
    {"TAX", Operation::TAX, InstructionClass::Implied},      // AA
    {"ILLEGAL", Operation::None, InstructionClass::Illegal},  // AB
    {"LDY", Operation::LDY, InstructionClass::Absolute},     // AC
    {"LDA", Operation::LDA, InstructionClass::Absolute},     // AD
    {"LDX", Operation::LDX, InstructionClass::Absolute},     // AE
    {"LAX", Operation::LAX, InstructionClass::Absolute, Origin::Unofficial},  // AF
    // $B0
    {"BCS", Operation::BCS, InstructionClass::Relative},     // B0
    {"LDA", Operation::LDA, InstructionClass::IndirectY},    // B1
    {"ILLEGAL", Operation::None, InstructionClass::Illegal},  // B2
    {"LAX", Operation::LAX, InstructionClass::IndirectY, Origin::Unofficial},  // B3
    {"LDY", Operation::LDY, InstructionClass::ZeroPageX},    // B4
    {"LDA", Operation::LDA, InstructionClass::ZeroPageX},    // B5
    {"LDX", Operation::LDX, InstructionClass::ZeroPageY},    // B6
    {"LAX", Operation::LAX, InstructionClass::ZeroPageY, Origin::Unofficial},  // B7
    {"CLV", Operation::CLV, InstructionClass::Implied},      // B8
    {"LDA", Operation::LDA, InstructionClass::AbsoluteY},    // B9
    {"TSX", Operation::TSX, InstructionClass::Implied},      // BA
    {"LAS", Operation::LAS, InstructionClass::AbsoluteY, Origin::Unofficial},  // BB
    {"LDY", Operation::LDY, InstructionClass::AbsoluteX},    // BC
    {"LDA", Operation::LDA, InstructionClass::AbsoluteX},    // BD
    {"LDX", Operation::LDX, InstructionClass::AbsoluteY},    // BE
    {"LAX", Operation::LAX, InstructionClass::AbsoluteY, Origin::Unofficial},  // BF
    // $C0
    {"CPY", Operation::CPY, InstructionClass::Immediate},    // C0
    {"CMP", Operation::CMP, InstructionClass::IndirectX},    // C1
    {"NOP", Operation::NOP, InstructionClass::Immediate, Origin::Unofficial},  // C2
    {"DCP", Operation::DCP, InstructionClass::IndirectX, Origin::Unofficial},  // C3
    {"CPY", Operation::CPY, InstructionClass::ZeroPage},     // C4
    {"CMP", Operation::CMP, InstructionClass::ZeroPage},     // C5
    {"DEC", Operation::DEC, InstructionClass::ZeroPage},     // C6
    {"DCP", Operation::DCP, InstructionClass::ZeroPage, Origin::Unofficial},  // C7
    {"INY", Operation::INY, InstructionClass::Implied},      // C8
    {"CMP", Operation::CMP, InstructionClass::Immediate},    // C9
    {"DEX", Operation::DEX, InstructionClass::Implied},      // CA
    {"AXS", Operation::AXS, InstructionClass::Immediate, Origin::Unofficial},  // CB
    {"CPY", Operation::CPY, InstructionClass::Absolute},     // CC
    {"CMP", Operation::CMP, InstructionClass::Absolute},     // CD
    {"DEC", Operation::DEC, InstructionClass::Absolute},     // CE
    {"DCP", Operation::DCP, InstructionClass::Absolute, Origin::Unofficial},  // CF
    // $D0
    {"BNE", Operation::BNE, InstructionClass::Relative},     // D0
    {"CMP", Operation::CMP, InstructionClass::IndirectY},    // D1
    {"ILLEGAL", Operation::None, InstructionClass::Illegal},  // D2
    {"DCP", Operation::DCP, InstructionClass::IndirectY, Origin::Unofficial},  // D3
    {"NOP", Operation::NOP, InstructionClass::ZeroPageX, Origin::Unofficial},  // D4
    {"CMP", Operation::CMP, InstructionClass::ZeroPageX},    // D5
    {"DEC", Operation::DEC, InstructionClass::ZeroPageX},    // D6
    {"DCP", Operation::DCP, InstructionClass::ZeroPageX, Origin::Unofficial},  // D7
    {"CLD", Operation::CLD, InstructionClass::Implied},      // D8
    {"CMP", Operation::CMP, InstructionClass::AbsoluteY},    // D9
    {"NOP", Operation::NOP, InstructionClass::Implied, Origin::Unofficial},  // DA
    {"DCP", Operation::DCP, InstructionClass::AbsoluteY, Origin::Unofficial},  // DB
    {"NOP", Operation::NOP, InstructionClass::AbsoluteX, Origin::Unofficial},  // DC
    {"CMP", Operation::CMP, InstructionClass::AbsoluteX},    // DD
    {"DEC", Operation::DEC, InstructionClass::AbsoluteX},    // DE
    {"DCP", Operation::DCP, InstructionClass::AbsoluteX, Origin::Unofficial},  // DF
    // $E0
    {"CPX", Operation::CPX, InstructionClass::Immediate},    // E0
    {"SBC", Operation::SBC, InstructionClass::IndirectX},    // E1
    {"NOP", Operation::NOP, InstructionClass::Immediate, Origin::Unofficial},  // E2
    {"ISC", Operation::ISC, InstructionClass::IndirectX, Origin::Unofficial},  // E3
    {"CPX", Operation::CPX, InstructionClass::ZeroPage},     // E4
    {"SBC", Operation::SBC, InstructionClass::ZeroPage},     // E5
    {"INC", Operation::INC, InstructionClass::ZeroPage},     // E6
    {"ISC", Operation::ISC, InstructionClass::ZeroPage, Origin::Unofficial},  // E7
    {"INX", Operation::INX, InstructionClass::Implied},      // E8
    {"SBC", Operation::SBC, InstructionClass::Immediate},    // E9
    {"NOP", Operation::NOP, InstructionClass::Implied},      // EA
    {"SBC", Operation::SBC, InstructionClass::Immediate, Origin::Unofficial},  // EB
    {"CPX", Operation::CPX, InstructionClass::Absolute},     // EC
    {"SBC", Operation::SBC, InstructionClass::Absolute},     // ED
    {"INC", Operation::INC, InstructionClass::Absolute},     // EE
    {"ISC", Operation::ISC, InstructionClass::Absolute, Origin::Unofficial},  // EF
    // $F0
    {"BEQ", Operation::BEQ, InstructionClass::Relative},     // F0
    {"SBC", Operation::SBC, InstructionClass::IndirectY},    // F1
    {"ILLEGAL", Operation::None, InstructionClass::Illegal},  // F2
    {"ISC", Operation::ISC, InstructionClass::IndirectY, Origin::Unofficial},  // F3
    {"NOP", Operation::NOP, InstructionClass::ZeroPageX, Origin::Unofficial},  // F4
    {"SBC", Operation::SBC, InstructionClass::ZeroPageX},    // F5
    {"INC", Operation::INC, InstructionClass::ZeroPageX},    // F6
    {"ISC", Operation::ISC, InstructionClass::ZeroPageX, Origin::Unofficial},  // F7
    {"SED", Operation::SED, InstructionClass::Implied},      // F8
    {"SBC", Operation::SBC, InstructionClass::AbsoluteY},    // F9
    {"NOP", Operation::NOP, InstructionClass::Implied, Origin::Unofficial},  // FA
    {"ISC", Operation::ISC, InstructionClass::AbsoluteY, Origin::Unofficial},  // FB
    {"NOP", Operation::NOP, InstructionClass::AbsoluteX, Origin::Unofficial},  // FC
    {"SBC", Operation::SBC, InstructionClass::AbsoluteX},    // FD
    {"INC", Operation::INC, InstructionClass::AbsoluteX},    // FE
    {"ISC", Operation::ISC, InstructionClass::AbsoluteX, Origin::Unofficial},  // FF
};
static_assert(sizeof opcode_table / sizeof opcode_table[0] == 256,
              "one row per opcode byte");

// What the 65C02 adds and changes: every byte the NMOS documented set
// leaves undefined is either one of these or a NOP of its size.
struct CmosRow {
  uint8_t opcode;
  OpcodeRow row;
};

#define QUARNEL_CMOS(opcode, mnemonic, operation, form, origin) \
  {opcode,                                                     \
   {mnemonic, Operation::operation, InstructionClass::form, Origin::origin}}
inline constexpr CmosRow kCmosRows[] = {
    QUARNEL_CMOS(0x04, "TSB", TSB, ZeroPage, Cmos),
    QUARNEL_CMOS(0x0C, "TSB", TSB, Absolute, Cmos),
    QUARNEL_CMOS(0x14, "TRB", TRB, ZeroPage, Cmos),
    QUARNEL_CMOS(0x1C, "TRB", TRB, Absolute, Cmos),
    QUARNEL_CMOS(0x12, "ORA", ORA, ZeroPageIndirect, Cmos),
    QUARNEL_CMOS(0x32, "AND", AND, ZeroPageIndirect, Cmos),
    QUARNEL_CMOS(0x52, "EOR", EOR, ZeroPageIndirect, Cmos),
    QUARNEL_CMOS(0x72, "ADC", ADC, ZeroPageIndirect, Cmos),
    QUARNEL_CMOS(0x92, "STA", STA, ZeroPageIndirect, Cmos),
    QUARNEL_CMOS(0xB2, "LDA", LDA, ZeroPageIndirect, Cmos),
    QUARNEL_CMOS(0xD2, "CMP", CMP, ZeroPageIndirect, Cmos),
    QUARNEL_CMOS(0xF2, "SBC", SBC, ZeroPageIndirect, Cmos),
    QUARNEL_CMOS(0x1A, "INC", INC, Implied, Cmos),
    QUARNEL_CMOS(0x3A, "DEC", DEC, Implied, Cmos),
    QUARNEL_CMOS(0x34, "BIT", BIT, ZeroPageX, Cmos),
    QUARNEL_CMOS(0x3C, "BIT", BIT, AbsoluteX, Cmos),
    QUARNEL_CMOS(0x89, "BIT", BIT, Immediate, Cmos),
    QUARNEL_CMOS(0x5A, "PHY", PHY, Implied, Cmos),
    QUARNEL_CMOS(0x7A, "PLY", PLY, Implied, Cmos),
    QUARNEL_CMOS(0xDA, "PHX", PHX, Implied, Cmos),
    QUARNEL_CMOS(0xFA, "PLX", PLX, Implied, Cmos),
    QUARNEL_CMOS(0x64, "STZ", STZ, ZeroPage, Cmos),
    QUARNEL_CMOS(0x74, "STZ", STZ, ZeroPageX, Cmos),
    QUARNEL_CMOS(0x9C, "STZ", STZ, Absolute, Cmos),
    QUARNEL_CMOS(0x9E, "STZ", STZ, AbsoluteX, Cmos),
    QUARNEL_CMOS(0x7C, "JMP", JMP, JumpIndexedIndirect, Cmos),
    QUARNEL_CMOS(0x80, "BRA", BRA, Relative, Cmos),
    QUARNEL_CMOS(0xCB, "WAI", WAI, Implied, Rockwell),
    QUARNEL_CMOS(0xDB, "STP", STP, Implied, Rockwell),
    QUARNEL_CMOS(0x07, "RMB0", RMB, ZeroPage, Rockwell),
    QUARNEL_CMOS(0x17, "RMB1", RMB, ZeroPage, Rockwell),
    QUARNEL_CMOS(0x27, "RMB2", RMB, ZeroPage, Rockwell),
    QUARNEL_CMOS(0x37, "RMB3", RMB, ZeroPage, Rockwell),
    QUARNEL_CMOS(0x47, "RMB4", RMB, ZeroPage, Rockwell),
    QUARNEL_CMOS(0x57, "RMB5", RMB, ZeroPage, Rockwell),
    QUARNEL_CMOS(0x67, "RMB6", RMB, ZeroPage, Rockwell),
    QUARNEL_CMOS(0x77, "RMB7", RMB, ZeroPage, Rockwell),
    QUARNEL_CMOS(0x87, "SMB0", SMB, ZeroPage, Rockwell),
    QUARNEL_CMOS(0x97, "SMB1", SMB, ZeroPage, Rockwell),
    QUARNEL_CMOS(0xA7, "SMB2", SMB, ZeroPage, Rockwell),
    QUARNEL_CMOS(0xB7, "SMB3", SMB, ZeroPage, Rockwell),
    QUARNEL_CMOS(0xC7, "SMB4", SMB, ZeroPage, Rockwell),
    QUARNEL_CMOS(0xD7, "SMB5", SMB, ZeroPage, Rockwell),
    QUARNEL_CMOS(0xE7, "SMB6", SMB, ZeroPage, Rockwell),
    QUARNEL_CMOS(0xF7, "SMB7", SMB, ZeroPage, Rockwell),
    QUARNEL_CMOS(0x0F, "BBR0", BBR, ZeroPageRelative, Rockwell),
    QUARNEL_CMOS(0x1F, "BBR1", BBR, ZeroPageRelative, Rockwell),
    QUARNEL_CMOS(0x2F, "BBR2", BBR, ZeroPageRelative, Rockwell),
    QUARNEL_CMOS(0x3F, "BBR3", BBR, ZeroPageRelative, Rockwell),
    QUARNEL_CMOS(0x4F, "BBR4", BBR, ZeroPageRelative, Rockwell),
    QUARNEL_CMOS(0x5F, "BBR5", BBR, ZeroPageRelative, Rockwell),
    QUARNEL_CMOS(0x6F, "BBR6", BBR, ZeroPageRelative, Rockwell),
    QUARNEL_CMOS(0x7F, "BBR7", BBR, ZeroPageRelative, Rockwell),
    QUARNEL_CMOS(0x8F, "BBS0", BBS, ZeroPageRelative, Rockwell),
    QUARNEL_CMOS(0x9F, "BBS1", BBS, ZeroPageRelative, Rockwell),
    QUARNEL_CMOS(0xAF, "BBS2", BBS, ZeroPageRelative, Rockwell),
    QUARNEL_CMOS(0xBF, "BBS3", BBS, ZeroPageRelative, Rockwell),
    QUARNEL_CMOS(0xCF, "BBS4", BBS, ZeroPageRelative, Rockwell),
    QUARNEL_CMOS(0xDF, "BBS5", BBS, ZeroPageRelative, Rockwell),
    QUARNEL_CMOS(0xEF, "BBS6", BBS, ZeroPageRelative, Rockwell),
    QUARNEL_CMOS(0xFF, "BBS7", BBS, ZeroPageRelative, Rockwell),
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
                   : OpcodeRow{"NOP", Operation::NOP,
                               cmos_nop_class(static_cast<uint8_t>(opcode)),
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

constexpr const char* mnemonic_of(uint8_t opcode, InstructionSet set) {
  return in_set(opcode, set) ? row_of(opcode, set).mnemonic : "ILLEGAL";
}

constexpr InstructionClass class_of(uint8_t opcode, InstructionSet set) {
  return in_set(opcode, set) ? row_of(opcode, set).instruction_class
                             : InstructionClass::Illegal;
}

// Where the opcode comes from in `set`; Documented for one it lacks.
constexpr Origin origin_of(uint8_t opcode, InstructionSet set) {
  return in_set(opcode, set) ? row_of(opcode, set).origin : Origin::Documented;
}

constexpr Operation operation_of(uint8_t opcode, InstructionSet set) {
  return in_set(opcode, set) ? row_of(opcode, set).operation
                             : Operation::None;
}

// Every row's operation is the one its mnemonic spells.
constexpr bool rows_spell_their_operations(const OpcodeRow* rows) {
  for (int opcode = 0; opcode < 256; ++opcode) {
    const char* named = rows[opcode].operation == Operation::None
                            ? "ILLEGAL"
                            : facts_of(rows[opcode].operation).mnemonic;
    const char* spelled = rows[opcode].mnemonic;
    if (named[0] != spelled[0] || named[1] != spelled[1] ||
        named[2] != spelled[2]) {
      return false;
    }
  }
  return true;
}
static_assert(rows_spell_their_operations(opcode_table) &&
                  rows_spell_their_operations(kCmosTable.rows),
              "a row's mnemonic spells its operation");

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

// The data forms with a 16-bit address: abs, abs,X and abs,Y.
constexpr bool addresses_absolute(InstructionClass kind) {
  return kind == InstructionClass::Absolute ||
         kind == InstructionClass::AbsoluteX ||
         kind == InstructionClass::AbsoluteY;
}

// The register abs,X (1) or abs,Y (2) adds to its address; -1 for the
// other forms.
constexpr int absolute_index_register(InstructionClass kind) {
  return kind == InstructionClass::AbsoluteX   ? 1
         : kind == InstructionClass::AbsoluteY ? 2
                                               : -1;
}

constexpr bool is_call(uint8_t opcode, InstructionSet set) {
  return class_of(opcode, set) == InstructionClass::Subroutine;
}

// A JSR or a JMP to an absolute address: its operand is where it goes.
constexpr bool goes_to_operand(uint8_t opcode, InstructionSet set) {
  return is_call(opcode, set) ||
         class_of(opcode, set) == InstructionClass::Jump;
}

// JMP (ptr) and JMP (abs,X): where it goes is a word in memory.
constexpr bool jumps_through_pointer(uint8_t opcode, InstructionSet set) {
  return class_of(opcode, set) == InstructionClass::JumpIndirect ||
         class_of(opcode, set) == InstructionClass::JumpIndexedIndirect;
}

// RTS, RTI, JMP (ptr), JMP (abs,X): where it goes comes from memory.
constexpr bool goes_through_memory(uint8_t opcode, InstructionSet set) {
  return class_of(opcode, set) == InstructionClass::Return ||
         jumps_through_pointer(opcode, set);
}

// INC, DEC or a shift of an absolute address: the NMOS read-modify-writes
// a program uses to step a byte of its own (not the unofficial ones, nor
// the 65C02's TRB and TSB).
constexpr bool steps_or_shifts_absolute(uint8_t opcode, InstructionSet set) {
  return class_of(opcode, set) == InstructionClass::Absolute &&
         is_documented_operation(operation_of(opcode, set)) &&
         facts_of(operation_of(opcode, set)).access ==
             Access::ReadModifyWrite;
}

// The one NOP of the documented set, $EA.
constexpr bool is_documented_nop(uint8_t opcode) {
  return operation_of(opcode, InstructionSet::Documented) == Operation::NOP;
}

// The NMOS opcode of an operation in a form; 0 for none.
constexpr uint8_t opcode_for(Operation operation, InstructionClass kind) {
  for (int opcode = 0; opcode < 256; ++opcode) {
    if (opcode_table[opcode].operation == operation &&
        opcode_table[opcode].instruction_class == kind) {
      return static_cast<uint8_t>(opcode);
    }
  }
  return 0;
}

// Where JMP (pointer) takes its target's high byte: the next byte on the
// 65C02; on the NMOS 6502 the pointer's own page ($xxFF wraps to $xx00).
constexpr uint16_t pointer_high_byte(uint16_t pointer, InstructionSet set) {
  return static_cast<uint16_t>(
      set == InstructionSet::Cmos65C02
          ? pointer + 1
          : (pointer & 0xFF00) | ((pointer + 1) & 0xFF));
}

// The NMOS opcodes whose text an assembler writes with another encoding:
// unofficial ones that share operation and form with a documented opcode
// or a lower unofficial one ("NOP" is $EA, not $1A; "SBC #" is $E9, not
// $EB).
struct EncodingColumn {
  bool another[256];
};

constexpr bool encoded_elsewhere(int opcode) {
  const OpcodeRow& row = opcode_table[opcode];
  if (row.origin != Origin::Unofficial) return false;
  for (int other = 0; other < 256; ++other) {
    const OpcodeRow& twin = opcode_table[other];
    if (other != opcode && twin.operation == row.operation &&
        twin.instruction_class == row.instruction_class &&
        (twin.origin == Origin::Documented || other < opcode)) {
      return true;
    }
  }
  return false;
}

constexpr EncodingColumn make_encoding_column() {
  EncodingColumn column{};
  for (int opcode = 0; opcode < 256; ++opcode) {
    column.another[opcode] = encoded_elsewhere(opcode);
  }
  return column;
}

inline constexpr EncodingColumn kEncodedElsewhere = make_encoding_column();

constexpr bool assembles_to_another_opcode(uint8_t opcode) {
  return kEncodedElsewhere.another[opcode];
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
