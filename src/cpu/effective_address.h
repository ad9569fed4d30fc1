// Where an operand points, as the CPU works it out: one rule for the
// emulator and for the passes that watch or follow a program.
#ifndef QUARNEL_CPU_EFFECTIVE_ADDRESS_H_
#define QUARNEL_CPU_EFFECTIVE_ADDRESS_H_

#include <cstdint>

#include "cpu/opcode_table.h"

// A pointer in zero page: its high byte wraps within the page. `read`
// gives the byte at an address.
template <typename ReadByte>
uint16_t zero_page_word(uint8_t address, const ReadByte& read) {
  return static_cast<uint16_t>(read(address) |
                               read(static_cast<uint8_t>(address + 1)) << 8);
}

// The address of the memory an instruction of `kind` reads or writes,
// with X and Y as given; the operand itself for the forms that address
// none (and for the jumps, whose pointer it is).
template <typename ReadByte>
uint16_t effective_address(InstructionClass kind, uint16_t operand, uint8_t x,
                           uint8_t y, const ReadByte& read) {
  uint8_t low = static_cast<uint8_t>(operand);
  switch (kind) {
    case InstructionClass::ZeroPage:
    case InstructionClass::ZeroPageRelative:  // the byte whose bit it tests
      return low;
    case InstructionClass::ZeroPageX:
      return static_cast<uint8_t>(low + x);
    case InstructionClass::ZeroPageY:
      return static_cast<uint8_t>(low + y);
    case InstructionClass::IndirectX:
      return zero_page_word(static_cast<uint8_t>(low + x), read);
    case InstructionClass::IndirectY:
      return static_cast<uint16_t>(zero_page_word(low, read) + y);
    case InstructionClass::ZeroPageIndirect:
      return zero_page_word(low, read);
    case InstructionClass::AbsoluteX:
      return static_cast<uint16_t>(operand + x);
    case InstructionClass::AbsoluteY:
      return static_cast<uint16_t>(operand + y);
    default:
      return operand;
  }
}

// Where JMP (pointer) goes in `set` (see pointer_high_byte).
template <typename ReadByte>
uint16_t pointer_target(uint16_t pointer, InstructionSet set,
                        const ReadByte& read) {
  return static_cast<uint16_t>(read(pointer) |
                               read(pointer_high_byte(pointer, set)) << 8);
}

#endif  // QUARNEL_CPU_EFFECTIVE_ADDRESS_H_
