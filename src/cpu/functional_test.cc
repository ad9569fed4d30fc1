// The 6502 against public test programs of every documented instruction
// (../shared/cpu_tests beside the repository; skipped where absent), and
// single instructions the programs do not cover.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "cpu/machine.h"
#include "testing/ram_bus.h"

namespace {

bool load(const char* name, std::vector<uint8_t>* memory) {
  std::string path = std::string(QUARNEL_SOURCE_DIR) + "/../shared/cpu_tests/" + name;
  FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  size_t read = std::fread(memory->data(), 1, memory->size(), file);
  std::fclose(file);
  return read == memory->size();
}

// Runs from `start` until an instruction jumps to itself (the programs'
// traps); the PC there, or 0 when the steps run out or a step fails.
uint16_t run_to_trap(RamBus* bus, uint16_t start, uint64_t most,
                     InstructionSet set) {
  Machine machine(bus, set);
  machine.run_as_nmos();
  machine.power_on();
  machine.set_pc(start);
  for (uint64_t step = 0; step < most; ++step) {
    uint16_t pc = machine.pc();
    if (!machine.step()) return 0;
    if (machine.pc() == pc) return pc;
  }
  return 0;
}

}  // namespace

TEST(Cpu6502, PassesTheFunctionalTest) {
  RamBus bus;
  if (!load("6502_functional_test.bin", &bus.memory)) {
    GTEST_SKIP() << "no ../shared/cpu_tests";
  }
  EXPECT_EQ(run_to_trap(&bus, 0x0400, 200000000, InstructionSet::Documented),
            0x3469);
}

TEST(Cpu65C02, PassesTheExtendedOpcodesTest) {
  RamBus bus;
  if (!load("65C02_extended_opcodes_test.bin", &bus.memory)) {
    GTEST_SKIP() << "no ../shared/cpu_tests";
  }
  EXPECT_EQ(run_to_trap(&bus, 0x0400, 200000000, InstructionSet::Cmos65C02),
            0x24F1);
}

// One instruction from a known state: what it leaves in A and P.
TEST(Cpu6502, SingleInstructions) {
  const struct {
    const char* name;
    bool nmos;
    std::vector<uint8_t> code;  // one instruction
    uint8_t a, p;               // before: A, P
    uint8_t after_a, after_p;
  } kCases[] = {
      {"ADC decimal 09+01", true, {0x69, 0x01}, 0x09, 0x08, 0x10, 0x08},
      {"ADC decimal 99+01 carries, N from the unadjusted sum", true,
       {0x69, 0x01}, 0x99, 0x08, 0x00, 0x89},
      {"SBC decimal 10-01", true, {0xE9, 0x01}, 0x10, 0x09, 0x09, 0x09},
      {"the NES adds in binary with D set", false, {0x69, 0x01}, 0x09, 0x08,
       0x0A, 0x08},
      {"ALR #$03: AND then LSR", false, {0x4B, 0x03}, 0x07, 0x00, 0x01, 0x01},
      {"ANC #$80: AND, C from bit 7", false, {0x0B, 0x80}, 0xFF, 0x00, 0x80,
       0x81},
      {"SBC #$01 at $EB", false, {0xEB, 0x01}, 0x05, 0x01, 0x04, 0x01},
  };
  for (const auto& c : kCases) {
    RamBus bus;
    // LDA #p / PHA / LDA #a / PLP: A and P as given; then the instruction.
    std::vector<uint8_t> program = {0xA9, c.p, 0x48, 0xA9, c.a, 0x28};
    program.insert(program.end(), c.code.begin(), c.code.end());
    program.push_back(0x08);  // PHP, to read the flags back
    std::copy(program.begin(), program.end(), bus.memory.begin() + 0x200);
    bus.memory[0xFFFC] = 0x00;
    bus.memory[0xFFFD] = 0x02;
    Machine machine(&bus, InstructionSet::WithUnofficial);
    if (c.nmos) machine.run_as_nmos();
    machine.power_on();
    for (int step = 0; step < 6; ++step) ASSERT_TRUE(machine.step()) << c.name;
    uint8_t a = static_cast<uint8_t>(machine.registers());
    uint8_t sp = static_cast<uint8_t>(machine.registers() >> 24);
    EXPECT_EQ(a, c.after_a) << c.name;
    EXPECT_EQ(bus.memory[0x100 + uint8_t(sp + 1)] & 0xCF, c.after_p) << c.name;
  }
}

// The table says which flags each opcode writes: from every start of P,
// one instruction (between PLP and PHP) leaves every other flag as it was.
TEST(Cpu6502, ChangesOnlyTheFlagsItsRowWrites) {
  for (int opcode = 0; opcode < 256; ++opcode) {
    const uint8_t byte = static_cast<uint8_t>(opcode);
    const InstructionSet set = InstructionSet::WithUnofficial;
    const InstructionClass kind = class_of(byte, set);
    const Operation operation = operation_of(byte, set);
    if (kind == InstructionClass::Illegal || kind == InstructionClass::Return ||
        kind == InstructionClass::Relative ||
        kind == InstructionClass::Subroutine ||
        kind == InstructionClass::Jump ||
        kind == InstructionClass::JumpIndirect ||
        operation == Operation::BRK || operation == Operation::PLP ||
        operation == Operation::PHP || operation == Operation::TXS ||
        operation == Operation::PLA || operation == Operation::PHA) {
      continue;
    }
    RamBus bus;
    for (int p : {0x00, 0xFF, 0x81, 0x43, 0x3C}) {
      for (int value : {0x00, 0x80, 0x7F, 0xFF}) {
        // Zero page, stack and program as new: all an instruction here
        // can write.
        std::fill(bus.memory.begin(), bus.memory.begin() + 0x300, 0);
        bus.memory[0xFFFC] = 0x00;
        bus.memory[0xFFFD] = 0x02;
        bus.memory[0x01FE] = static_cast<uint8_t>(p & ~0x04);  // I clear
        bus.memory[0x0010] = static_cast<uint8_t>(value);
        bus.memory[0x0200] = 0x28;  // PLP
        bus.memory[0x0201] = byte;
        bus.memory[0x0202] = static_cast<uint8_t>(value);  // or address $10
        bus.memory[0x0203] = 0x00;
        bus.memory[0x0201 + length_of(kind)] = 0x08;  // PHP
        Machine machine(&bus, set);
        machine.power_on();
        ASSERT_TRUE(machine.step() && machine.step() && machine.step())
            << std::hex << opcode;
        uint8_t after = bus.memory[0x01FE];
        // What the row says it sets, it sets (the stack is where it thinks).
        if (operation == Operation::SEC) {
          EXPECT_TRUE(after & kFlagCarry);
        }
        if (operation == Operation::CLV) {
          EXPECT_FALSE(after & kFlagOverflow);
        }
        uint8_t kept = static_cast<uint8_t>(~facts_of(operation).writes & 0xCF);
        EXPECT_EQ(after & kept, (p & ~0x04) & kept)
            << "opcode " << std::hex << opcode << " from P " << p
            << " with " << value;
      }
    }
  }
}
