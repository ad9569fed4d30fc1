/*
 * Tests the opcode table byte by byte in three instruction sets: the documented NMOS set, the set
 * with the stable unofficial opcodes and the 65C02 set. Each opcode is listed alone at $8000 with
 * the bytes 34 12 behind it, through sweep and list_code, and the text read back from the file is
 * compared with a table. For the documented set the test also compares the class, its length, the
 * memory access and the flags read and written. The other two sets are checked as differences:
 * bytes they name take their own text, and every other byte must list exactly as in the documented
 * set.
 */
#include "cpu/opcode_table.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "base/output.h"
#include "analysis/sweep.h"
#include "listing/code_listing.h"
#include "testing/recording_host.h"
#include "testing/temp_dir.h"

namespace {

// One row of kExpected; the class is compared by name through kClassNames, so a row must spell it
// as that array does.
struct Expected {
  // Must be one of the kClassNames strings; Return and Illegal also change the expected listing
  // text.
  const char* class_name;
  // Bytes the instruction takes, opcode included, as length_of gives it for the class.
  uint32_t length;
  const char* text;  // with operand bytes 34 12 at $8000
  // What it does to the memory it addresses (Read, Write, read-Modify-
  // write, - none), and the flags it reads and writes (NVDIZC).
  char access;
  // Flags as flag_names writes them, in NVDIZC order; empty where there are none.
  const char* reads;
  const char* writes;
};

// Indexed by the opcode byte, as the trailing comments show, so rows must stay in order. Operands
// come from 34 12: zero-page operands list as the rows spell them ($0034, $34,X, $0034,Y),
// absolute ones as $1234, and a branch shows the address after its two bytes plus $34, $8000 + 2 +
// $34 = $8036. Illegal bytes take one byte and list as #byte with the opcode.
const Expected kExpected[256] = {
    {"Implied", 1, "BRK", '-', "NVDIZC", "I"},       // 00
    {"IndirectX", 2, "ORA ($34,X)", 'R', "", "NZ"},  // 01
    {"Illegal", 1, "#byte $02", '-', "", ""},        // 02
    {"Illegal", 1, "#byte $03", '-', "", ""},        // 03
    {"Illegal", 1, "#byte $04", '-', "", ""},        // 04
    {"ZeroPage", 2, "ORA $0034", 'R', "", "NZ"},     // 05
    {"ZeroPage", 2, "ASL $0034", 'M', "", "NZC"},    // 06
    {"Illegal", 1, "#byte $07", '-', "", ""},        // 07
    {"Implied", 1, "PHP", '-', "NVDIZC", ""},        // 08
    {"Immediate", 2, "ORA #$34", '-', "", "NZ"},     // 09
    {"Implied", 1, "ASL", '-', "", "NZC"},           // 0A
    {"Illegal", 1, "#byte $0B", '-', "", ""},        // 0B
    {"Illegal", 1, "#byte $0C", '-', "", ""},        // 0C
    {"Absolute", 3, "ORA $1234", 'R', "", "NZ"},     // 0D
    {"Absolute", 3, "ASL $1234", 'M', "", "NZC"},    // 0E
    {"Illegal", 1, "#byte $0F", '-', "", ""},        // 0F
    {"Relative", 2, "BPL $8036", '-', "N", ""},      // 10
    {"IndirectY", 2, "ORA ($34),Y", 'R', "", "NZ"},  // 11
    {"Illegal", 1, "#byte $12", '-', "", ""},        // 12
    {"Illegal", 1, "#byte $13", '-', "", ""},        // 13
    {"Illegal", 1, "#byte $14", '-', "", ""},        // 14
    {"ZeroPageX", 2, "ORA $34,X", 'R', "", "NZ"},    // 15
    {"ZeroPageX", 2, "ASL $34,X", 'M', "", "NZC"},   // 16
    {"Illegal", 1, "#byte $17", '-', "", ""},        // 17
    {"Implied", 1, "CLC", '-', "", "C"},             // 18
    {"AbsoluteY", 3, "ORA $1234,Y", 'R', "", "NZ"},  // 19
    {"Illegal", 1, "#byte $1A", '-', "", ""},        // 1A
    {"Illegal", 1, "#byte $1B", '-', "", ""},        // 1B
    {"Illegal", 1, "#byte $1C", '-', "", ""},        // 1C
    {"AbsoluteX", 3, "ORA $1234,X", 'R', "", "NZ"},  // 1D
    {"AbsoluteX", 3, "ASL $1234,X", 'M', "", "NZC"}, // 1E
    {"Illegal", 1, "#byte $1F", '-', "", ""},        // 1F
    {"Subroutine", 3, "JSR $1234", '-', "", ""},     // 20
    {"IndirectX", 2, "AND ($34,X)", 'R', "", "NZ"},  // 21
    {"Illegal", 1, "#byte $22", '-', "", ""},        // 22
    {"Illegal", 1, "#byte $23", '-', "", ""},        // 23
    {"ZeroPage", 2, "BIT $0034", 'R', "", "NVZ"},    // 24
    {"ZeroPage", 2, "AND $0034", 'R', "", "NZ"},     // 25
    {"ZeroPage", 2, "ROL $0034", 'M', "C", "NZC"},   // 26
    {"Illegal", 1, "#byte $27", '-', "", ""},        // 27
    {"Implied", 1, "PLP", '-', "", "NVDIZC"},        // 28
    {"Immediate", 2, "AND #$34", '-', "", "NZ"},     // 29
    {"Implied", 1, "ROL", '-', "C", "NZC"},          // 2A
    {"Illegal", 1, "#byte $2B", '-', "", ""},        // 2B
    {"Absolute", 3, "BIT $1234", 'R', "", "NVZ"},    // 2C
    {"Absolute", 3, "AND $1234", 'R', "", "NZ"},     // 2D
    {"Absolute", 3, "ROL $1234", 'M', "C", "NZC"},   // 2E
    {"Illegal", 1, "#byte $2F", '-', "", ""},        // 2F
    {"Relative", 2, "BMI $8036", '-', "N", ""},      // 30
    {"IndirectY", 2, "AND ($34),Y", 'R', "", "NZ"},  // 31
    {"Illegal", 1, "#byte $32", '-', "", ""},        // 32
    {"Illegal", 1, "#byte $33", '-', "", ""},        // 33
    {"Illegal", 1, "#byte $34", '-', "", ""},        // 34
    {"ZeroPageX", 2, "AND $34,X", 'R', "", "NZ"},    // 35
    {"ZeroPageX", 2, "ROL $34,X", 'M', "C", "NZC"},  // 36
    {"Illegal", 1, "#byte $37", '-', "", ""},        // 37
    {"Implied", 1, "SEC", '-', "", "C"},             // 38
    {"AbsoluteY", 3, "AND $1234,Y", 'R', "", "NZ"},  // 39
    {"Illegal", 1, "#byte $3A", '-', "", ""},        // 3A
    {"Illegal", 1, "#byte $3B", '-', "", ""},        // 3B
    {"Illegal", 1, "#byte $3C", '-', "", ""},        // 3C
    {"AbsoluteX", 3, "AND $1234,X", 'R', "", "NZ"},  // 3D
    {"AbsoluteX", 3, "ROL $1234,X", 'M', "C", "NZC"}, // 3E
    {"Illegal", 1, "#byte $3F", '-', "", ""},        // 3F
    {"Return", 1, "RTI", '-', "", "NVDIZC"},         // 40
    {"IndirectX", 2, "EOR ($34,X)", 'R', "", "NZ"},  // 41
    {"Illegal", 1, "#byte $42", '-', "", ""},        // 42
    {"Illegal", 1, "#byte $43", '-', "", ""},        // 43
    {"Illegal", 1, "#byte $44", '-', "", ""},        // 44
    {"ZeroPage", 2, "EOR $0034", 'R', "", "NZ"},     // 45
    {"ZeroPage", 2, "LSR $0034", 'M', "", "NZC"},    // 46
    {"Illegal", 1, "#byte $47", '-', "", ""},        // 47
    {"Implied", 1, "PHA", '-', "", ""},              // 48
    {"Immediate", 2, "EOR #$34", '-', "", "NZ"},     // 49
    {"Implied", 1, "LSR", '-', "", "NZC"},           // 4A
    {"Illegal", 1, "#byte $4B", '-', "", ""},        // 4B
    {"Jump", 3, "JMP $1234", '-', "", ""},           // 4C
    {"Absolute", 3, "EOR $1234", 'R', "", "NZ"},     // 4D
    {"Absolute", 3, "LSR $1234", 'M', "", "NZC"},    // 4E
    {"Illegal", 1, "#byte $4F", '-', "", ""},        // 4F
    {"Relative", 2, "BVC $8036", '-', "V", ""},      // 50
    {"IndirectY", 2, "EOR ($34),Y", 'R', "", "NZ"},  // 51
    {"Illegal", 1, "#byte $52", '-', "", ""},        // 52
    {"Illegal", 1, "#byte $53", '-', "", ""},        // 53
    {"Illegal", 1, "#byte $54", '-', "", ""},        // 54
    {"ZeroPageX", 2, "EOR $34,X", 'R', "", "NZ"},    // 55
    {"ZeroPageX", 2, "LSR $34,X", 'M', "", "NZC"},   // 56
    {"Illegal", 1, "#byte $57", '-', "", ""},        // 57
    {"Implied", 1, "CLI", '-', "", "I"},             // 58
    {"AbsoluteY", 3, "EOR $1234,Y", 'R', "", "NZ"},  // 59
    {"Illegal", 1, "#byte $5A", '-', "", ""},        // 5A
    {"Illegal", 1, "#byte $5B", '-', "", ""},        // 5B
    {"Illegal", 1, "#byte $5C", '-', "", ""},        // 5C
    {"AbsoluteX", 3, "EOR $1234,X", 'R', "", "NZ"},  // 5D
    {"AbsoluteX", 3, "LSR $1234,X", 'M', "", "NZC"}, // 5E
    {"Illegal", 1, "#byte $5F", '-', "", ""},        // 5F
    {"Return", 1, "RTS", '-', "", ""},               // 60
    {"IndirectX", 2, "ADC ($34,X)", 'R', "DC", "NVZC"}, // 61
    {"Illegal", 1, "#byte $62", '-', "", ""},        // 62
    {"Illegal", 1, "#byte $63", '-', "", ""},        // 63
    {"Illegal", 1, "#byte $64", '-', "", ""},        // 64
    {"ZeroPage", 2, "ADC $0034", 'R', "DC", "NVZC"}, // 65
    {"ZeroPage", 2, "ROR $0034", 'M', "C", "NZC"},   // 66
    {"Illegal", 1, "#byte $67", '-', "", ""},        // 67
    {"Implied", 1, "PLA", '-', "", "NZ"},            // 68
    {"Immediate", 2, "ADC #$34", '-', "DC", "NVZC"}, // 69
    {"Implied", 1, "ROR", '-', "C", "NZC"},          // 6A
    {"Illegal", 1, "#byte $6B", '-', "", ""},        // 6B
    {"JumpIndirect", 3, "JMP ($1234)", '-', "", ""}, // 6C
    {"Absolute", 3, "ADC $1234", 'R', "DC", "NVZC"}, // 6D
    {"Absolute", 3, "ROR $1234", 'M', "C", "NZC"},   // 6E
    {"Illegal", 1, "#byte $6F", '-', "", ""},        // 6F
    {"Relative", 2, "BVS $8036", '-', "V", ""},      // 70
    {"IndirectY", 2, "ADC ($34),Y", 'R', "DC", "NVZC"}, // 71
    {"Illegal", 1, "#byte $72", '-', "", ""},        // 72
    {"Illegal", 1, "#byte $73", '-', "", ""},        // 73
    {"Illegal", 1, "#byte $74", '-', "", ""},        // 74
    {"ZeroPageX", 2, "ADC $34,X", 'R', "DC", "NVZC"}, // 75
    {"ZeroPageX", 2, "ROR $34,X", 'M', "C", "NZC"},  // 76
    {"Illegal", 1, "#byte $77", '-', "", ""},        // 77
    {"Implied", 1, "SEI", '-', "", "I"},             // 78
    {"AbsoluteY", 3, "ADC $1234,Y", 'R', "DC", "NVZC"}, // 79
    {"Illegal", 1, "#byte $7A", '-', "", ""},        // 7A
    {"Illegal", 1, "#byte $7B", '-', "", ""},        // 7B
    {"Illegal", 1, "#byte $7C", '-', "", ""},        // 7C
    {"AbsoluteX", 3, "ADC $1234,X", 'R', "DC", "NVZC"}, // 7D
    {"AbsoluteX", 3, "ROR $1234,X", 'M', "C", "NZC"}, // 7E
    {"Illegal", 1, "#byte $7F", '-', "", ""},        // 7F
    {"Illegal", 1, "#byte $80", '-', "", ""},        // 80
    {"IndirectX", 2, "STA ($34,X)", 'W', "", ""},    // 81
    {"Illegal", 1, "#byte $82", '-', "", ""},        // 82
    {"Illegal", 1, "#byte $83", '-', "", ""},        // 83
    {"ZeroPage", 2, "STY $0034", 'W', "", ""},       // 84
    {"ZeroPage", 2, "STA $0034", 'W', "", ""},       // 85
    {"ZeroPage", 2, "STX $0034", 'W', "", ""},       // 86
    {"Illegal", 1, "#byte $87", '-', "", ""},        // 87
    {"Implied", 1, "DEY", '-', "", "NZ"},            // 88
    {"Illegal", 1, "#byte $89", '-', "", ""},        // 89
    {"Implied", 1, "TXA", '-', "", "NZ"},            // 8A
    {"Illegal", 1, "#byte $8B", '-', "", ""},        // 8B
    {"Absolute", 3, "STY $1234", 'W', "", ""},       // 8C
    {"Absolute", 3, "STA $1234", 'W', "", ""},       // 8D
    {"Absolute", 3, "STX $1234", 'W', "", ""},       // 8E
    {"Illegal", 1, "#byte $8F", '-', "", ""},        // 8F
    {"Relative", 2, "BCC $8036", '-', "C", ""},      // 90
    {"IndirectY", 2, "STA ($34),Y", 'W', "", ""},    // 91
    {"Illegal", 1, "#byte $92", '-', "", ""},        // 92
    {"Illegal", 1, "#byte $93", '-', "", ""},        // 93
    {"ZeroPageX", 2, "STY $34,X", 'W', "", ""},      // 94
    {"ZeroPageX", 2, "STA $34,X", 'W', "", ""},      // 95
    {"ZeroPageY", 2, "STX $0034,Y", 'W', "", ""},    // 96
    {"Illegal", 1, "#byte $97", '-', "", ""},        // 97
    {"Implied", 1, "TYA", '-', "", "NZ"},            // 98
    {"AbsoluteY", 3, "STA $1234,Y", 'W', "", ""},    // 99
    {"Implied", 1, "TXS", '-', "", ""},              // 9A
    {"Illegal", 1, "#byte $9B", '-', "", ""},        // 9B
    {"Illegal", 1, "#byte $9C", '-', "", ""},        // 9C
    {"AbsoluteX", 3, "STA $1234,X", 'W', "", ""},    // 9D
    {"Illegal", 1, "#byte $9E", '-', "", ""},        // 9E
    {"Illegal", 1, "#byte $9F", '-', "", ""},        // 9F
    {"Immediate", 2, "LDY #$34", '-', "", "NZ"},     // A0
    {"IndirectX", 2, "LDA ($34,X)", 'R', "", "NZ"},  // A1
    {"Immediate", 2, "LDX #$34", '-', "", "NZ"},     // A2
    {"Illegal", 1, "#byte $A3", '-', "", ""},        // A3
    {"ZeroPage", 2, "LDY $0034", 'R', "", "NZ"},     // A4
    {"ZeroPage", 2, "LDA $0034", 'R', "", "NZ"},     // A5
    {"ZeroPage", 2, "LDX $0034", 'R', "", "NZ"},     // A6
    {"Illegal", 1, "#byte $A7", '-', "", ""},        // A7
    {"Implied", 1, "TAY", '-', "", "NZ"},            // A8
    {"Immediate", 2, "LDA #$34", '-', "", "NZ"},     // A9
    {"Implied", 1, "TAX", '-', "", "NZ"},            // AA
    {"Illegal", 1, "#byte $AB", '-', "", ""},        // AB
    {"Absolute", 3, "LDY $1234", 'R', "", "NZ"},     // AC
    {"Absolute", 3, "LDA $1234", 'R', "", "NZ"},     // AD
    {"Absolute", 3, "LDX $1234", 'R', "", "NZ"},     // AE
    {"Illegal", 1, "#byte $AF", '-', "", ""},        // AF
    {"Relative", 2, "BCS $8036", '-', "C", ""},      // B0
    {"IndirectY", 2, "LDA ($34),Y", 'R', "", "NZ"},  // B1
    {"Illegal", 1, "#byte $B2", '-', "", ""},        // B2
    {"Illegal", 1, "#byte $B3", '-', "", ""},        // B3
    {"ZeroPageX", 2, "LDY $34,X", 'R', "", "NZ"},    // B4
    {"ZeroPageX", 2, "LDA $34,X", 'R', "", "NZ"},    // B5
    {"ZeroPageY", 2, "LDX $0034,Y", 'R', "", "NZ"},  // B6
    {"Illegal", 1, "#byte $B7", '-', "", ""},        // B7
    {"Implied", 1, "CLV", '-', "", "V"},             // B8
    {"AbsoluteY", 3, "LDA $1234,Y", 'R', "", "NZ"},  // B9
    {"Implied", 1, "TSX", '-', "", "NZ"},            // BA
    {"Illegal", 1, "#byte $BB", '-', "", ""},        // BB
    {"AbsoluteX", 3, "LDY $1234,X", 'R', "", "NZ"},  // BC
    {"AbsoluteX", 3, "LDA $1234,X", 'R', "", "NZ"},  // BD
    {"AbsoluteY", 3, "LDX $1234,Y", 'R', "", "NZ"},  // BE
    {"Illegal", 1, "#byte $BF", '-', "", ""},        // BF
    {"Immediate", 2, "CPY #$34", '-', "", "NZC"},    // C0
    {"IndirectX", 2, "CMP ($34,X)", 'R', "", "NZC"}, // C1
    {"Illegal", 1, "#byte $C2", '-', "", ""},        // C2
    {"Illegal", 1, "#byte $C3", '-', "", ""},        // C3
    {"ZeroPage", 2, "CPY $0034", 'R', "", "NZC"},    // C4
    {"ZeroPage", 2, "CMP $0034", 'R', "", "NZC"},    // C5
    {"ZeroPage", 2, "DEC $0034", 'M', "", "NZ"},     // C6
    {"Illegal", 1, "#byte $C7", '-', "", ""},        // C7
    {"Implied", 1, "INY", '-', "", "NZ"},            // C8
    {"Immediate", 2, "CMP #$34", '-', "", "NZC"},    // C9
    {"Implied", 1, "DEX", '-', "", "NZ"},            // CA
    {"Illegal", 1, "#byte $CB", '-', "", ""},        // CB
    {"Absolute", 3, "CPY $1234", 'R', "", "NZC"},    // CC
    {"Absolute", 3, "CMP $1234", 'R', "", "NZC"},    // CD
    {"Absolute", 3, "DEC $1234", 'M', "", "NZ"},     // CE
    {"Illegal", 1, "#byte $CF", '-', "", ""},        // CF
    {"Relative", 2, "BNE $8036", '-', "Z", ""},      // D0
    {"IndirectY", 2, "CMP ($34),Y", 'R', "", "NZC"}, // D1
    {"Illegal", 1, "#byte $D2", '-', "", ""},        // D2
    {"Illegal", 1, "#byte $D3", '-', "", ""},        // D3
    {"Illegal", 1, "#byte $D4", '-', "", ""},        // D4
    {"ZeroPageX", 2, "CMP $34,X", 'R', "", "NZC"},   // D5
    {"ZeroPageX", 2, "DEC $34,X", 'M', "", "NZ"},    // D6
    {"Illegal", 1, "#byte $D7", '-', "", ""},        // D7
    {"Implied", 1, "CLD", '-', "", "D"},             // D8
    {"AbsoluteY", 3, "CMP $1234,Y", 'R', "", "NZC"}, // D9
    {"Illegal", 1, "#byte $DA", '-', "", ""},        // DA
    {"Illegal", 1, "#byte $DB", '-', "", ""},        // DB
    {"Illegal", 1, "#byte $DC", '-', "", ""},        // DC
    {"AbsoluteX", 3, "CMP $1234,X", 'R', "", "NZC"}, // DD
    {"AbsoluteX", 3, "DEC $1234,X", 'M', "", "NZ"},  // DE
    {"Illegal", 1, "#byte $DF", '-', "", ""},        // DF
    {"Immediate", 2, "CPX #$34", '-', "", "NZC"},    // E0
    {"IndirectX", 2, "SBC ($34,X)", 'R', "DC", "NVZC"}, // E1
    {"Illegal", 1, "#byte $E2", '-', "", ""},        // E2
    {"Illegal", 1, "#byte $E3", '-', "", ""},        // E3
    {"ZeroPage", 2, "CPX $0034", 'R', "", "NZC"},    // E4
    {"ZeroPage", 2, "SBC $0034", 'R', "DC", "NVZC"}, // E5
    {"ZeroPage", 2, "INC $0034", 'M', "", "NZ"},     // E6
    {"Illegal", 1, "#byte $E7", '-', "", ""},        // E7
    {"Implied", 1, "INX", '-', "", "NZ"},            // E8
    {"Immediate", 2, "SBC #$34", '-', "DC", "NVZC"}, // E9
    {"Implied", 1, "NOP", '-', "", ""},              // EA
    {"Illegal", 1, "#byte $EB", '-', "", ""},        // EB
    {"Absolute", 3, "CPX $1234", 'R', "", "NZC"},    // EC
    {"Absolute", 3, "SBC $1234", 'R', "DC", "NVZC"}, // ED
    {"Absolute", 3, "INC $1234", 'M', "", "NZ"},     // EE
    {"Illegal", 1, "#byte $EF", '-', "", ""},        // EF
    {"Relative", 2, "BEQ $8036", '-', "Z", ""},      // F0
    {"IndirectY", 2, "SBC ($34),Y", 'R', "DC", "NVZC"}, // F1
    {"Illegal", 1, "#byte $F2", '-', "", ""},        // F2
    {"Illegal", 1, "#byte $F3", '-', "", ""},        // F3
    {"Illegal", 1, "#byte $F4", '-', "", ""},        // F4
    {"ZeroPageX", 2, "SBC $34,X", 'R', "DC", "NVZC"}, // F5
    {"ZeroPageX", 2, "INC $34,X", 'M', "", "NZ"},    // F6
    {"Illegal", 1, "#byte $F7", '-', "", ""},        // F7
    {"Implied", 1, "SED", '-', "", "D"},             // F8
    {"AbsoluteY", 3, "SBC $1234,Y", 'R', "DC", "NVZC"}, // F9
    {"Illegal", 1, "#byte $FA", '-', "", ""},        // FA
    {"Illegal", 1, "#byte $FB", '-', "", ""},        // FB
    {"Illegal", 1, "#byte $FC", '-', "", ""},        // FC
    {"AbsoluteX", 3, "SBC $1234,X", 'R', "DC", "NVZC"}, // FD
    {"AbsoluteX", 3, "INC $1234,X", 'M', "", "NZ"},  // FE
    {"Illegal", 1, "#byte $FF", '-', "", ""},        // FF
};

// Indexed by static_cast<int> of an InstructionClass, so the order must follow the enumeration's;
// a name out of place makes the class check fail for every opcode of the shifted classes.
const char* const kClassNames[] = {
    "Implied",          "Return",
    "Immediate",        "ZeroPage",
    "ZeroPageX",        "ZeroPageY",
    "IndirectX",        "IndirectY",
    "Relative",         "Absolute",
    "AbsoluteX",        "AbsoluteY",
    "Subroutine",       "Jump",
    "JumpIndirect",     "ZeroPageIndirect",
    "JumpIndexedIndirect", "ZeroPageRelative",
    "Illegal",
};
// Adding a class without a name here stops the build instead of letting the test read past the
// array.
static_assert(sizeof kClassNames / sizeof kClassNames[0] ==
                  kInstructionClassCount,
              "a name per class");

// "NZC": the flags of `bits`, in the order of P from bit 7.
std::string flag_names(uint8_t bits) {
  // The letter for bit b is kNames[7 - b]; bits 5 and 4 have no flag and would show as '.'. For
  // example, 0x83 sets bits 7, 1 and 0 and gives "NZC".
  static const char kNames[] = "NV..DIZC";
  std::string names;
  for (int bit = 7; bit >= 0; --bit) {
    if (bits >> bit & 1) names += kNames[7 - bit];
  }
  return names;
}

// Every Access value other than None, Read and Write maps to 'M', read-modify-write.
char access_letter(Access access) {
  return access == Access::None    ? '-'
         : access == Access::Read  ? 'R'
         : access == Access::Write ? 'W'
                                   : 'M';
}

// The code listing of one instruction with the bytes 34 12 behind it.
std::string listing_of(uint8_t opcode, InstructionSet set) {
  // The image holds three bytes but the segment only one: the opcode alone is the segment, while
  // its operand bytes 34 12 are read from the image behind it, as texts such as JSR $1234 in the
  // tables show.
  const uint8_t bytes[] = {opcode, 0x34, 0x12};
  ByteView image{bytes, 3};
  Segment segment;
  segment.size = 1;
  segment.address = 0x8000;
  // Each call writes its own out.s in a fresh temporary directory through the recording host, then
  // reads it back.
  TempDir dir;
  RecordingHost host;
  platform::Problem problem;
  Output output(host.open_output(dir.path("out.s").c_str(), false, nullptr, &problem),
                Output::make_buffer());
  // With the default ListingOptions and kListingDialect the output starts with the two line breaks
  // and the #org line that the tests put in front of each expected text.
  list_code(&output, image, sweep(image, segment, false, set), kListingDialect,
            ListingOptions());
  // The close comes before the read; a failed close is reported, but the file is still read and
  // returned.
  EXPECT_TRUE(output.close(&problem));
  return dir.read("out.s");
}


// The stable unofficial opcodes that R6502X adds, with the bytes 34 12
// behind each; every other opcode reads as in the documented set.
const struct {
  // Rows must stay in ascending opcode order: the test walks this array with one index beside the
  // byte loop and only advances it on a match. There are 86 rows, the 237 decoded opcodes minus
  // the 151 documented.
  uint8_t opcode;
  const char* text;
} kUnofficial[] = {
    {0x03, "SLO ($34,X)"},
    {0x04, "NOP $0034"},
    {0x07, "SLO $0034"},
    {0x0B, "ANC #$34"},
    {0x0C, "NOP $1234"},
    {0x0F, "SLO $1234"},
    {0x13, "SLO ($34),Y"},
    {0x14, "NOP $34,X"},
    {0x17, "SLO $34,X"},
    {0x1A, "NOP"},
    {0x1B, "SLO $1234,Y"},
    {0x1C, "NOP $1234,X"},
    {0x1F, "SLO $1234,X"},
    {0x23, "RLA ($34,X)"},
    {0x27, "RLA $0034"},
    {0x2B, "ANC #$34"},
    {0x2F, "RLA $1234"},
    {0x33, "RLA ($34),Y"},
    {0x34, "NOP $34,X"},
    {0x37, "RLA $34,X"},
    {0x3A, "NOP"},
    {0x3B, "RLA $1234,Y"},
    {0x3C, "NOP $1234,X"},
    {0x3F, "RLA $1234,X"},
    {0x43, "SRE ($34,X)"},
    {0x44, "NOP $0034"},
    {0x47, "SRE $0034"},
    {0x4B, "ALR #$34"},
    {0x4F, "SRE $1234"},
    {0x53, "SRE ($34),Y"},
    {0x54, "NOP $34,X"},
    {0x57, "SRE $34,X"},
    {0x5A, "NOP"},
    {0x5B, "SRE $1234,Y"},
    {0x5C, "NOP $1234,X"},
    {0x5F, "SRE $1234,X"},
    {0x63, "RRA ($34,X)"},
    {0x64, "NOP $0034"},
    {0x67, "RRA $0034"},
    {0x6B, "ARR #$34"},
    {0x6F, "RRA $1234"},
    {0x73, "RRA ($34),Y"},
    {0x74, "NOP $34,X"},
    {0x77, "RRA $34,X"},
    {0x7A, "NOP"},
    {0x7B, "RRA $1234,Y"},
    {0x7C, "NOP $1234,X"},
    {0x7F, "RRA $1234,X"},
    {0x80, "NOP #$34"},
    {0x82, "NOP #$34"},
    {0x83, "SAX ($34,X)"},
    {0x87, "SAX $0034"},
    {0x89, "NOP #$34"},
    {0x8F, "SAX $1234"},
    {0x97, "SAX $0034,Y"},
    {0xA3, "LAX ($34,X)"},
    {0xA7, "LAX $0034"},
    {0xAF, "LAX $1234"},
    {0xB3, "LAX ($34),Y"},
    {0xB7, "LAX $0034,Y"},
    {0xBB, "LAS $1234,Y"},
    {0xBF, "LAX $1234,Y"},
    {0xC2, "NOP #$34"},
    {0xC3, "DCP ($34,X)"},
    {0xC7, "DCP $0034"},
    {0xCB, "AXS #$34"},
    {0xCF, "DCP $1234"},
    {0xD3, "DCP ($34),Y"},
    {0xD4, "NOP $34,X"},
    {0xD7, "DCP $34,X"},
    {0xDA, "NOP"},
    {0xDB, "DCP $1234,Y"},
    {0xDC, "NOP $1234,X"},
    {0xDF, "DCP $1234,X"},
    {0xE2, "NOP #$34"},
    {0xE3, "ISC ($34,X)"},
    {0xE7, "ISC $0034"},
    {0xEB, "SBC #$34"},
    {0xEF, "ISC $1234"},
    {0xF3, "ISC ($34),Y"},
    {0xF4, "NOP $34,X"},
    {0xF7, "ISC $34,X"},
    {0xFA, "NOP"},
    {0xFB, "ISC $1234,Y"},
    {0xFC, "NOP $1234,X"},
    {0xFF, "ISC $1234,X"},
};

// What the 65C02 (R65C02) reads where the NMOS 6502's documented set has
// nothing, with the bytes 34 12 behind each: its additions, the Rockwell
// and WDC bit and wait instructions, and NOPs of each size.
const struct {
  // Also in ascending order and walked the same way. Every byte the documented set leaves Illegal
  // needs a row here, since bytes without one are expected to list as in the documented set, and
  // the test rejects the Illegal class. Branch texts follow from the operands: BRA gives $8000 + 2
  // + $34 = $8036, and BBR and BBS, three bytes long, give $8000 + 3 + $12 = $8015 after the
  // zero-page $34.
  uint8_t opcode;
  const char* text;
} kCmos[] = {
    {0x02, "NOP #$34"},
    {0x03, "NOP"},
    {0x04, "TSB $0034"},
    {0x07, "RMB0 $0034"},
    {0x0B, "NOP"},
    {0x0C, "TSB $1234"},
    {0x0F, "BBR0 $34,$8015"},
    {0x12, "ORA ($34)"},
    {0x13, "NOP"},
    {0x14, "TRB $0034"},
    {0x17, "RMB1 $0034"},
    {0x1A, "INC"},
    {0x1B, "NOP"},
    {0x1C, "TRB $1234"},
    {0x1F, "BBR1 $34,$8015"},
    {0x22, "NOP #$34"},
    {0x23, "NOP"},
    {0x27, "RMB2 $0034"},
    {0x2B, "NOP"},
    {0x2F, "BBR2 $34,$8015"},
    {0x32, "AND ($34)"},
    {0x33, "NOP"},
    {0x34, "BIT $34,X"},
    {0x37, "RMB3 $0034"},
    {0x3A, "DEC"},
    {0x3B, "NOP"},
    {0x3C, "BIT $1234,X"},
    {0x3F, "BBR3 $34,$8015"},
    {0x42, "NOP #$34"},
    {0x43, "NOP"},
    {0x44, "NOP $0034"},
    {0x47, "RMB4 $0034"},
    {0x4B, "NOP"},
    {0x4F, "BBR4 $34,$8015"},
    {0x52, "EOR ($34)"},
    {0x53, "NOP"},
    {0x54, "NOP $34,X"},
    {0x57, "RMB5 $0034"},
    {0x5A, "PHY"},
    {0x5B, "NOP"},
    {0x5C, "NOP $1234"},
    {0x5F, "BBR5 $34,$8015"},
    {0x62, "NOP #$34"},
    {0x63, "NOP"},
    {0x64, "STZ $0034"},
    {0x67, "RMB6 $0034"},
    {0x6B, "NOP"},
    {0x6F, "BBR6 $34,$8015"},
    {0x72, "ADC ($34)"},
    {0x73, "NOP"},
    {0x74, "STZ $34,X"},
    {0x77, "RMB7 $0034"},
    {0x7A, "PLY"},
    {0x7B, "NOP"},
    {0x7C, "JMP ($1234,X)"},
    {0x7F, "BBR7 $34,$8015"},
    {0x80, "BRA $8036"},
    {0x82, "NOP #$34"},
    {0x83, "NOP"},
    {0x87, "SMB0 $0034"},
    {0x89, "BIT #$34"},
    {0x8B, "NOP"},
    {0x8F, "BBS0 $34,$8015"},
    {0x92, "STA ($34)"},
    {0x93, "NOP"},
    {0x97, "SMB1 $0034"},
    {0x9B, "NOP"},
    {0x9C, "STZ $1234"},
    {0x9E, "STZ $1234,X"},
    {0x9F, "BBS1 $34,$8015"},
    {0xA3, "NOP"},
    {0xA7, "SMB2 $0034"},
    {0xAB, "NOP"},
    {0xAF, "BBS2 $34,$8015"},
    {0xB2, "LDA ($34)"},
    {0xB3, "NOP"},
    {0xB7, "SMB3 $0034"},
    {0xBB, "NOP"},
    {0xBF, "BBS3 $34,$8015"},
    {0xC2, "NOP #$34"},
    {0xC3, "NOP"},
    {0xC7, "SMB4 $0034"},
    {0xCB, "WAI"},
    {0xCF, "BBS4 $34,$8015"},
    {0xD2, "CMP ($34)"},
    {0xD3, "NOP"},
    {0xD4, "NOP $34,X"},
    {0xD7, "SMB5 $0034"},
    {0xDA, "PHX"},
    {0xDB, "STP"},
    {0xDC, "NOP $1234"},
    {0xDF, "BBS5 $34,$8015"},
    {0xE2, "NOP #$34"},
    {0xE3, "NOP"},
    {0xE7, "SMB6 $0034"},
    {0xEB, "NOP"},
    {0xEF, "BBS6 $34,$8015"},
    {0xF2, "SBC ($34)"},
    {0xF3, "NOP"},
    {0xF4, "NOP $34,X"},
    {0xF7, "SMB7 $0034"},
    {0xFA, "PLX"},
    {0xFB, "NOP"},
    {0xFC, "NOP $1234"},
    {0xFF, "BBS7 $34,$8015"},
};

}  // namespace

// Every opcode byte, against one table; stops at the first difference.
TEST(OpcodeTable, SweepOfAllOpcodes) {
  for (int opcode = 0; opcode < 256; ++opcode) {
    const Expected& expected = kExpected[opcode];
    InstructionClass instruction_class =
        class_of(static_cast<uint8_t>(opcode), InstructionSet::Documented);
    // The expected listing is the #org header, three tabs and the row's text; RTS and RTI get an
    // extra line break after them, and illegal bytes a comment column that says so.
    std::string text =
        std::string("\r\n\r\n#org $8000, $00000000\r\n\t\t\t") + expected.text +
        (std::string(expected.class_name) == "Return" ? "\r\n" : "");
    if (std::string(expected.class_name) == "Illegal") {
      text += "\t\t\t;; Illegal Opcode";
    }
    // The class_of value picks the name from kClassNames, so this also checks that array's order.
    ASSERT_STREQ(kClassNames[static_cast<int>(instruction_class)],
                 expected.class_name)
        << "opcode " << opcode;
    // length_of goes by class alone, so every opcode of a class must have the length the table
    // gives it.
    ASSERT_EQ(length_of(instruction_class), expected.length)
        << "opcode " << opcode;
    // Reached only once class and length agree, since each ASSERT ends the test at its first
    // mismatch.
    ASSERT_EQ(listing_of(static_cast<uint8_t>(opcode),
                         InstructionSet::Documented),
              text)
        << "opcode " << opcode;
    const uint8_t byte = static_cast<uint8_t>(opcode);
    // facts_of gives the flags the operation reads and writes as bit masks in P order; flag_names
    // turns them into the letters the table holds.
    const OperationFacts& facts =
        facts_of(operation_of(byte, InstructionSet::Documented));
    // Access is asked of the opcode byte itself, not only its operation: LDA # is '-' while LDA
    // $1234 is 'R'.
    ASSERT_EQ(access_letter(access_of(byte, InstructionSet::Documented)),
              expected.access)
        << "opcode " << opcode;
    // Reads and writes are compared separately: PHP reads all six flags and writes none, PLP the
    // opposite.
    ASSERT_EQ(flag_names(facts.reads), expected.reads) << "opcode " << opcode;
    ASSERT_EQ(flag_names(facts.writes), expected.writes) << "opcode " << opcode;
  }
}

TEST(OpcodeTable, DocumentedSetHas151OpcodesAnd56Mnemonics) {
  // Counts the bytes the documented set decodes and collects each new mnemonic once, followed by a
  // space.
  int documented = 0;
  std::string seen;
  for (int opcode = 0; opcode < 256; ++opcode) {
    std::string mnemonic =
        mnemonic_of(static_cast<uint8_t>(opcode), InstructionSet::Documented);
    bool illegal =
        class_of(static_cast<uint8_t>(opcode), InstructionSet::Documented) ==
        InstructionClass::Illegal;
    // A byte is of the Illegal class exactly when its mnemonic is ILLEGAL; illegal bytes count
    // toward neither total.
    EXPECT_EQ(mnemonic == "ILLEGAL", illegal) << opcode;
    if (illegal) continue;
    ++documented;
    if (seen.find(mnemonic) == std::string::npos) seen += mnemonic + " ";
  }
  // 151 of the 256 bytes are documented; the other 105 must be Illegal.
  EXPECT_EQ(documented, 151);
  // The size counts 56 mnemonics only if each adds four characters, three letters and the space:
  // 56 × 4 = 224.
  EXPECT_EQ(seen.size(), 56u * 4);
}

// R6502X: 237 opcodes, the documented ones as they are; JAM and the
// unstable opcodes stay undefined.
TEST(OpcodeTable, UnofficialSetAddsTheStableOpcodes) {
  // next indexes the next kUnofficial row still to match; decoded counts the bytes the unofficial
  // set does not call Illegal.
  size_t next = 0;
  int decoded = 0;
  for (int value = 0; value < 256; ++value) {
    uint8_t opcode = static_cast<uint8_t>(value);
    // The bound is tested first, so next is never used past the end of kUnofficial once every row
    // has matched.
    bool unofficial = next < sizeof kUnofficial / sizeof kUnofficial[0] &&
                      kUnofficial[next].opcode == opcode;
    // Bytes without a row must list exactly as in the documented set, illegal-opcode comment
    // included.
    std::string text = listing_of(opcode, InstructionSet::Documented);
    if (unofficial) {
      // A decoded unofficial opcode gets no illegal-opcode comment, only the header and its text.
      text = std::string("\r\n\r\n#org $8000, $00000000\r\n\t\t\t") +
             kUnofficial[next++].text;
    }
    // A byte may differ from the documented listing only where a row says so.
    ASSERT_EQ(listing_of(opcode, InstructionSet::WithUnofficial), text)
        << "opcode " << value;
    decoded += class_of(opcode, InstructionSet::WithUnofficial) !=
               InstructionClass::Illegal;
  }
  // Every row must have been matched, which fails if a row is out of order or names a byte twice.
  EXPECT_EQ(next, sizeof kUnofficial / sizeof kUnofficial[0]);
  // 151 documented plus the 86 rows make 237; the 19 bytes left stay Illegal.
  EXPECT_EQ(decoded, 237);
}

// R65C02: every byte decodes; the documented ones as they are.
TEST(OpcodeTable, Cmos65C02SetDecodesEveryByte) {
  // Walks kCmos beside the byte loop, as the unofficial test walks its rows.
  size_t next = 0;
  for (int value = 0; value < 256; ++value) {
    uint8_t opcode = static_cast<uint8_t>(value);
    // The bound is tested first, so next never reads past the end of kCmos.
    bool own = next < sizeof kCmos / sizeof kCmos[0] &&
               kCmos[next].opcode == opcode;
    // The expected text starts from the documented listing, so documented opcodes must list the
    // same way in the 65C02 set.
    std::string text = listing_of(opcode, InstructionSet::Documented);
    if (own) {
      // A row's text replaces it; as in the unofficial set, a decoded byte carries no
      // illegal-opcode comment.
      text = std::string("\r\n\r\n#org $8000, $00000000\r\n\t\t\t") +
             kCmos[next++].text;
    }
    ASSERT_EQ(listing_of(opcode, InstructionSet::Cmos65C02), text)
        << "opcode " << value;
    // Checked for every byte, documented or not.
    ASSERT_NE(class_of(opcode, InstructionSet::Cmos65C02),
              InstructionClass::Illegal);
  }
  // Each kCmos row must have matched its byte, in order.
  EXPECT_EQ(next, sizeof kCmos / sizeof kCmos[0]);
}
