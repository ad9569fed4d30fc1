#include "cpu/register_effects.h"

#include <gtest/gtest.h>

#include <cstring>

#include "cpu/emulator.h"

namespace {

// 64 KiB of RAM: the program at $0200, its operand's bytes at $0010 and
// $1010.
class Ram : public Bus {
 public:
  uint8_t read(uint16_t address) override { return bytes[address]; }
  void write(uint16_t address, uint8_t value) override {
    bytes[address] = value;
  }
  uint8_t bytes[0x10000] = {};
};

// A, X and Y after `opcode` with operand $0010, from A $C3, X $05, Y $07
// and $5A at every byte it may address.
uint32_t registers_after(uint8_t opcode, uint32_t* before) {
  Ram ram;
  const uint8_t program[] = {0xA9, 0xC3, 0xA2, 0x05, 0xA0, 0x07,
                             opcode, 0x10, 0x00};
  std::memcpy(&ram.bytes[0x0200], program, sizeof program);
  for (uint16_t at : {0x10, 0x11, 0x15, 0x17, 0x1015, 0x1017, 0x0015, 0x0017}) {
    ram.bytes[at] = 0x5A;
  }
  ram.bytes[0xFFFC] = 0x00;
  ram.bytes[0xFFFD] = 0x02;
  Machine machine(&ram, InstructionSet::WithUnofficial);
  machine.power_on();
  for (int i = 0; i < 3; ++i) machine.step();
  *before = machine.registers();
  machine.step();
  return machine.registers();
}

}  // namespace

// What the emulator does to A, X and Y, the table says, for every opcode
// of the set: ADC and SBC (and RRA and ISC, which end in them) keep what A
// was made of, by design.
TEST(RegisterEffects, EveryRegisterTheEmulatorChangesIsWritten) {
  const InstructionSet set = InstructionSet::WithUnofficial;
  for (int value = 0; value < 256; ++value) {
    uint8_t opcode = static_cast<uint8_t>(value);
    if (class_of(opcode, set) == InstructionClass::Illegal) continue;
    Operation operation = operation_of(opcode, set);
    uint32_t before = 0;
    uint32_t after = registers_after(opcode, &before);
    RegisterEffect effect = register_effect(opcode, set);
    for (int r = 0; r < 3; ++r) {
      bool changed = ((before ^ after) >> (8 * r) & 0xFF) != 0;
      bool sum = r == 0 && (operation == Operation::ADC ||
                            operation == Operation::SBC ||
                            operation == Operation::RRA ||
                            operation == Operation::ISC);
      if (changed && !sum) {
        EXPECT_TRUE(writes_register(effect, r))
            << mnemonic_of(opcode, set) << " $" << std::hex << value
            << " changes register " << r;
      }
    }
  }
}
