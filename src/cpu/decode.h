// One instruction at a time: every pass steps through the image here.
#ifndef QUARNEL_CPU_DECODE_H_
#define QUARNEL_CPU_DECODE_H_

#include <cstdint>

#include "cpu/opcode_table.h"
#include "image/byte_view.h"

// Where execution goes after an instruction.
enum class Flow : uint8_t {
  Continues,      // to the next instruction
  Ends,           // RTS, RTI, BRK: nowhere the code says
  Branches,       // to `target` or the next instruction
  Calls,          // JSR: to `target`, and back to the next instruction
  Jumps,          // JMP: to `target`
  JumpsIndirect,  // JMP (ptr): to the word at `target`
  Undefined,      // no documented instruction: the bytes are not code
};

struct Instruction {
  uint32_t offset;   // in the image
  uint32_t address;  // CPU address of the opcode
  uint8_t opcode;
  InstructionClass instruction_class;
  uint8_t length;    // 1 to 3 bytes, the opcode included
  Flow flow;
  Operation operation;
  uint16_t operand;  // the byte or word after the opcode; 0 when none
  // A branch's destination, in unsigned 32-bit arithmetic (below 0 and
  // past $FFFF kept whole); else the operand. BBR and BBS branch by their
  // operand's high byte.
  uint32_t target;
};

// An opcode's length, flow and operand mask side by side: one small row
// per instruction.
struct DecodeRow {
  uint8_t length;
  Flow flow;
  uint16_t operand_mask;
  InstructionClass instruction_class;
  Operation operation;
  uint8_t offset_shift;  // where the branch offset sits in the operand
};

struct DecodeTable {
  DecodeRow rows[256];
};

constexpr Flow flow_of(uint8_t opcode, InstructionSet set) {
  switch (class_of(opcode, set)) {
    case InstructionClass::Return:
      return Flow::Ends;
    case InstructionClass::Relative:
    case InstructionClass::ZeroPageRelative:
      return Flow::Branches;
    case InstructionClass::Subroutine:
      return Flow::Calls;
    case InstructionClass::Jump:
      return Flow::Jumps;
    case InstructionClass::JumpIndirect:
    case InstructionClass::JumpIndexedIndirect:
      return Flow::JumpsIndirect;
    case InstructionClass::Illegal:
      return Flow::Undefined;
    default:  // BRK, and the 65C02's STP, which stops the CPU
      return operation_of(opcode, set) == Operation::BRK ||
                     operation_of(opcode, set) == Operation::STP
                 ? Flow::Ends
                 : Flow::Continues;
  }
}

constexpr DecodeTable make_decode_table(InstructionSet set) {
  DecodeTable table = {};
  for (int opcode = 0; opcode < 256; ++opcode) {
    uint8_t byte = static_cast<uint8_t>(opcode);
    uint32_t length = length_of(class_of(byte, set));
    table.rows[opcode] = DecodeRow{
        static_cast<uint8_t>(length), flow_of(byte, set),
        static_cast<uint16_t>(length == 1 ? 0 : length == 2 ? 0xFF : 0xFFFF),
        class_of(byte, set), operation_of(byte, set),
        static_cast<uint8_t>(
            class_of(byte, set) == InstructionClass::ZeroPageRelative ? 8 : 0)};
  }
  return table;
}

// One table per InstructionSet, in its order.
inline constexpr DecodeTable decode_tables[] = {
    make_decode_table(InstructionSet::Documented),
    make_decode_table(InstructionSet::WithUnofficial),
    make_decode_table(InstructionSet::Cmos65C02)};

// Decodes the instruction at `offset`, seen at `address`, in `set`. False
// when the offset or any byte of the instruction lies outside the view;
// nothing outside it is read.
inline bool decode(ByteView view, uint32_t offset, uint32_t address,
                   Instruction* instruction, InstructionSet set) {
  if (offset >= view.size) return false;
  const uint8_t* bytes = view.bytes + offset;
  const DecodeRow& row =
      decode_tables[static_cast<int>(set)].rows[bytes[0]];
  uint32_t left = view.size - offset;
  if (row.length > left) return false;
  // Where three bytes can be read the operand is taken without a branch
  // on the length, which random images make unpredictable.
  uint32_t word = left >= 3 ? bytes[1] | bytes[2] << 8
                            : (left == 2 ? bytes[1] : 0);
  uint16_t operand = static_cast<uint16_t>(word & row.operand_mask);
  // After the instruction, by the offset byte.
  uint32_t branch_target =
      address + row.length +
      static_cast<uint32_t>(
          static_cast<int8_t>(operand >> row.offset_shift));
  *instruction = Instruction{offset,     address,   bytes[0],
                             row.instruction_class, row.length, row.flow,
                             row.operation,
                             operand,    row.flow == Flow::Branches
                                             ? branch_target
                                             : uint32_t{operand}};
  return true;
}

#endif  // QUARNEL_CPU_DECODE_H_
