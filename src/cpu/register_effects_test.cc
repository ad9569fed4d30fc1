#include "cpu/register_effects.h"

#include <gtest/gtest.h>

#include <cstring>

#include "cpu/machine.h"
#include "testing/ram_bus.h"

namespace {

// A, X and Y after `opcode` with operand $0010 (the program at $0200), from A $C3, X $05, Y $07
// and $5A at every byte it may address.
uint32_t registers_after(uint8_t opcode, uint32_t* before) {
  RamBus ram;
  const uint8_t program[] = {0xA9, 0xC3, 0xA2, 0x05, 0xA0, 0x07,
                             opcode, 0x10, 0x00};
  std::memcpy(&ram.memory[0x0200], program, sizeof program);
  for (uint16_t at : {0x10, 0x11, 0x15, 0x17, 0x1015, 0x1017, 0x0015, 0x0017}) {
    ram.memory[at] = 0x5A;
  }
  ram.memory[0xFFFC] = 0x00;
  ram.memory[0xFFFD] = 0x02;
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
