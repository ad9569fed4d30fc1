#include "cpu/effective_address.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Zeros, but for the pointers the cases read.
struct Memory {
  std::vector<uint8_t> bytes = std::vector<uint8_t>(0x10000, 0);
  Memory() {
    bytes[0x00FF] = 0x34;  // (zp) pointers that wrap within zero page
    bytes[0x0000] = 0x12;
    bytes[0x0010] = 0x00;
    bytes[0x0011] = 0x30;
    bytes[0x12FF] = 0x78;  // JMP ($12FF)
    bytes[0x1200] = 0x56;
    bytes[0x1300] = 0x9A;
  }
  uint8_t operator()(uint16_t address) const { return bytes[address]; }
};

struct AddressCase {
  InstructionClass kind;
  uint16_t operand;
  uint16_t expected;
};

}  // namespace

// X is $05, Y $F0: the zero-page forms wrap within the page, the absolute
// ones across it.
TEST(EffectiveAddress, EveryFormWithItsWrap) {
  const AddressCase kCases[] = {
      {InstructionClass::ZeroPage, 0x80, 0x0080},
      {InstructionClass::ZeroPageX, 0xFE, 0x0003},
      {InstructionClass::ZeroPageY, 0x20, 0x0010},
      {InstructionClass::IndirectX, 0xFA, 0x1234},
      {InstructionClass::IndirectY, 0xFF, 0x1324},
      {InstructionClass::IndirectY, 0x10, 0x30F0},
      {InstructionClass::ZeroPageIndirect, 0xFF, 0x1234},
      {InstructionClass::ZeroPageRelative, 0x1F44, 0x0044},
      {InstructionClass::Absolute, 0x1234, 0x1234},
      {InstructionClass::AbsoluteX, 0xFFFE, 0x0003},
      {InstructionClass::AbsoluteY, 0x1234, 0x1324},
      {InstructionClass::JumpIndirect, 0x12FF, 0x12FF},
  };
  Memory memory;
  for (const AddressCase& c : kCases) {
    EXPECT_EQ(effective_address(c.kind, c.operand, 0x05, 0xF0, memory),
              c.expected)
        << static_cast<int>(c.kind) << " $" << std::hex << c.operand;
  }
}

// JMP ($12FF): the NMOS 6502 takes the high byte from $1200, the 65C02
// from $1300.
TEST(EffectiveAddress, JumpThroughPageEndWrapsOnTheNmosOnly) {
  Memory memory;
  EXPECT_EQ(pointer_target(0x12FF, InstructionSet::WithUnofficial, memory),
            0x5678);
  EXPECT_EQ(pointer_target(0x12FF, InstructionSet::Cmos65C02, memory),
            0x9A78);
  EXPECT_EQ(pointer_high_byte(0x1234, InstructionSet::Documented), 0x1235);
}
