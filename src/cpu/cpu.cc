/*
 * Runs a 6502 or 65C02 one instruction at a time. step() reads the opcode at the PC, looks its row
 * up in the decode table of the chosen set, and stops on an opcode the set lacks. BRK is treated
 * apart; every other opcode has its operand and effective address read and the PC moved past it.
 * The instruction then goes through a compile-time table of member pointers, one
 * execute<operation> per Operation, which hands it to its group's function. Those functions share
 * the registers and the flag byte p_, and the templates are built only for the two memories
 * instantiated at the end.
 */
#include "cpu/cpu.h"

#include <cstddef>
#include <utility>

#include "cpu/bus.h"
#include "cpu/call_memory.h"
#include "cpu/decode.h"
#include "cpu/effective_address.h"
#include "image/vectors.h"

namespace {

// The operations as the core executes them, a function each.
enum class Group : uint8_t {
  // Each Operation falls in exactly one group, and execute() compiles only the function for that
  // group.
  LoadStore, LogicArithmetic, Increment, ShiftRotate, Branch, Stack, Flag,
  Control, Unofficial, BitInMemory,
};

// Any operation not listed here, such as BRA and every conditional branch, falls to Branch. An
// operation added to Operation without a case here would therefore execute as a branch.
constexpr Group group_of(Operation operation) {
  switch (operation) {
    case Operation::LDA: case Operation::LDX: case Operation::LDY:
    case Operation::STA: case Operation::STX: case Operation::STY:
    case Operation::STZ: case Operation::TAX: case Operation::TAY:
    case Operation::TXA: case Operation::TYA: case Operation::TSX:
    case Operation::TXS:
      return Group::LoadStore;
    case Operation::AND: case Operation::ORA: case Operation::EOR:
    case Operation::ADC: case Operation::SBC: case Operation::CMP:
    case Operation::CPX: case Operation::CPY: case Operation::BIT:
      return Group::LogicArithmetic;
    case Operation::INC: case Operation::DEC: case Operation::INX:
    case Operation::INY: case Operation::DEX: case Operation::DEY:
      return Group::Increment;
    case Operation::ASL: case Operation::LSR: case Operation::ROL:
    case Operation::ROR:
      return Group::ShiftRotate;
    case Operation::PHA: case Operation::PHP: case Operation::PLA:
    case Operation::PLP: case Operation::PHX: case Operation::PHY:
    case Operation::PLX: case Operation::PLY:
      return Group::Stack;
    case Operation::CLC: case Operation::SEC: case Operation::CLI:
    case Operation::SEI: case Operation::CLD: case Operation::SED:
    case Operation::CLV:
      return Group::Flag;
    case Operation::JMP: case Operation::JSR: case Operation::RTS:
    case Operation::RTI: case Operation::NOP: case Operation::STP:
    case Operation::WAI: case Operation::BRK: case Operation::None:
      return Group::Control;
    case Operation::SLO: case Operation::RLA: case Operation::SRE:
    case Operation::RRA: case Operation::DCP: case Operation::ISC:
    case Operation::SAX: case Operation::LAX: case Operation::LAS:
    case Operation::ANC: case Operation::ALR: case Operation::ARR:
    case Operation::AXS:
      return Group::Unofficial;
    case Operation::TSB: case Operation::TRB: case Operation::RMB:
    case Operation::SMB:
      return Group::BitInMemory;
    default:  // the branches, BBR and BBS too
      return Group::Branch;
  }
}

// Checks at compile time that the default case catches the bit branches and the flag branches.
static_assert(group_of(Operation::BBS) == Group::Branch &&
                  group_of(Operation::BVS) == Group::Branch,
              "branches execute as branches");

// The bit RMB, SMB, BBR and BBS name: the opcode's high digit, 0 to 7.
uint8_t bit_of(const Fetched& fetched) {
  // Example: opcode 0xB7 has high digit 0xB; 0xB & 7 is 3, so the bit is 0x08. Digits 0x3 and 0xB
  // give the same bit.
  return static_cast<uint8_t>(1u << (fetched.opcode >> 4 & 7));
}

}  // namespace

template <typename Memory>
void Cpu<Memory>::reset() {
  pc_ = 0;
  a_ = x_ = y_ = 0;
  // S starts at $FD, so the first push lands at $01FD.
  sp_ = 0xFD;
  p_ = kFlagInterrupt;
}

template <typename Memory>
void Cpu<Memory>::power_on() {
  reset();
  // The reset vector is read low byte first, through the memory, so a memory that answers ports
  // shapes the start address.
  pc_ = read_word(kResetVector);
}

template <typename Memory>
void Cpu<Memory>::interrupt(uint16_t vector, uint8_t pushed) {
  push(static_cast<uint8_t>(pc_ >> 8));
  push(static_cast<uint8_t>(pc_));
  // Bit 4 is always cleared and `pushed` ORed in: the default 0x20 sets bit 5 only, while BRK's
  // 0x30 also sets B.
  push(static_cast<uint8_t>((p_ & ~0x10) | pushed));
  set(kFlagInterrupt, true);
  if (cmos()) set(kFlagDecimal, false);  // the 65C02 leaves decimal mode
  pc_ = read_word(vector);
}

template <typename Memory>
bool Cpu<Memory>::step() {
  Fetched fetched;
  fetched.opcode = read(pc_);
  const DecodeRow& row =
      decode_tables[static_cast<int>(set_)].rows[fetched.opcode];
  fetched.instruction_class = row.instruction_class;
  // An illegal opcode leaves the PC, last_opcode() and last_operation() untouched, so the caller
  // still sees the previous instruction.
  if (fetched.instruction_class == InstructionClass::Illegal) return false;
  fetched.operation = row.operation;
  last_opcode_ = fetched.opcode;
  last_operation_ = fetched.operation;
  // BRK is caught before any operand is read; take_break() moves the PC itself.
  if (fetched.operation == Operation::BRK) return take_break();
  read_operand(row.length, &fetched);
  // The PC moves past the instruction before it executes, so jumps and branches simply overwrite
  // it, and JSR pushes from `next`.
  pc_ = fetched.next;
  // The table is built once, as a static. Its index is the Operation value, so kOperationCount
  // relies on None being the last enumerator.
  const Handler* by_operation =
      handlers(std::make_index_sequence<kOperationCount>());
  return (this->*by_operation[static_cast<int>(fetched.operation)])(fetched);
}

template <typename Memory>
bool Cpu<Memory>::take_break() {
  // Without run_as_nmos() the PC stays on the BRK and step() reports false.
  if (!nmos_) return false;
  // Example: BRK at $8000 pushes $8002 as its return address.
  pc_ = static_cast<uint16_t>(pc_ + 2);  // BRK skips a padding byte
  interrupt(kIrqVector, 0x30);
  return true;
}

// Reads the operand of an instruction of `length` bytes, then what its
// address mode reads on the way.
template <typename Memory>
void Cpu<Memory>::read_operand(uint32_t length, Fetched* fetched) {
  // Two-byte instructions take one byte and three-byte ones a little-endian word; for a one-byte
  // instruction the operand is 0.
  fetched->operand =
      length == 1 ? 0
      : length == 2
          ? read(static_cast<uint16_t>(pc_ + 1))
          : read_word(static_cast<uint16_t>(pc_ + 1));
  // The reads made here to form the address go through the memory, so they count as reads on a
  // memory whose answers change.
  fetched->address = effective_address(
      fetched->instruction_class, fetched->operand, x_, y_,
      [this](uint16_t at) { return read(at); });
  // This wraps at $FFFF: an instruction at $FFFE of length 3 gives `next` $0001.
  fetched->next = static_cast<uint16_t>(pc_ + length);
}

template <typename Memory>
template <Operation kOperation>
bool Cpu<Memory>::execute(const Fetched& fetched) {
  // Only control() can stop the CPU; every other group returns true.
  constexpr Group group = group_of(kOperation);
  if constexpr (group == Group::LoadStore) {
    load_or_store<kOperation>(fetched);
  } else if constexpr (group == Group::LogicArithmetic) {
    logic_or_arithmetic<kOperation>(fetched);
  } else if constexpr (group == Group::Increment) {
    increment<kOperation>(fetched);
  } else if constexpr (group == Group::ShiftRotate) {
    shift_or_rotate<kOperation>(fetched);
  } else if constexpr (group == Group::Branch) {
    branch<kOperation>(fetched);
  } else if constexpr (group == Group::Stack) {
    stack<kOperation>();
  } else if constexpr (group == Group::Flag) {
    flag<kOperation>();
  } else if constexpr (group == Group::Control) {
    return control<kOperation>(fetched);
  } else if constexpr (group == Group::Unofficial) {
    unofficial<kOperation>(fetched);
  } else {
    bit_in_memory<kOperation>(fetched);
  }
  return true;
}

template <typename Memory>
template <size_t... kIndex>
const typename Cpu<Memory>::Handler* Cpu<Memory>::handlers(
    std::index_sequence<kIndex...>) {
  // Position i holds execute<Operation(i)>, so the array lines up with the order of Operation.
  static constexpr Handler kHandlers[] = {
      &Cpu::execute<static_cast<Operation>(kIndex)>...};
  return kHandlers;
}

template <typename Memory>
template <Operation kOperation>
void Cpu<Memory>::load_or_store(const Fetched& fetched) {
  switch (kOperation) {
    case Operation::LDA: a_ = value_of(fetched); set_zn(a_); break;
    case Operation::LDX: x_ = value_of(fetched); set_zn(x_); break;
    case Operation::LDY: y_ = value_of(fetched); set_zn(y_); break;
    case Operation::STA: write(fetched.address, a_); break;
    case Operation::STX: write(fetched.address, x_); break;
    case Operation::STY: write(fetched.address, y_); break;
    case Operation::STZ: write(fetched.address, 0); break;
    case Operation::TAX: x_ = a_; set_zn(x_); break;
    case Operation::TAY: y_ = a_; set_zn(y_); break;
    case Operation::TXA: a_ = x_; set_zn(a_); break;
    case Operation::TYA: a_ = y_; set_zn(a_); break;
    case Operation::TSX: x_ = sp_; set_zn(x_); break;
    // TXS alone leaves the flags as they were.
    default: sp_ = x_; break;  // TXS
  }
}

template <typename Memory>
template <Operation kOperation>
void Cpu<Memory>::logic_or_arithmetic(const Fetched& fetched) {
  // Every operation here reads its value once, before the switch, even the compares.
  uint8_t value = value_of(fetched);
  switch (kOperation) {
    case Operation::AND: a_ &= value; set_zn(a_); break;
    case Operation::ORA: a_ |= value; set_zn(a_); break;
    case Operation::EOR: a_ ^= value; set_zn(a_); break;
    case Operation::ADC: add(value); break;
    case Operation::SBC: subtract(value); break;
    case Operation::CMP: compare(a_, value); break;
    case Operation::CPX: compare(x_, value); break;
    case Operation::CPY: compare(y_, value); break;
    // Example: a non-immediate value of 0xC0 sets N and V, whatever A holds.
    default:  // BIT; BIT # (65C02) sets Z alone
      set(kFlagZero, (a_ & value) == 0);
      if (fetched.instruction_class != InstructionClass::Immediate) {
        // Mask 0x3F keeps the other six flags; bits 7 and 6 of the value become N and V.
        p_ = static_cast<uint8_t>((p_ & 0x3F) | (value & 0xC0));
      }
      break;
  }
}

template <typename Memory>
void Cpu<Memory>::add(uint8_t value) {
  // Decimal addition happens only when both run_as_nmos() was called and D is set.
  if (nmos_ && (p_ & kFlagDecimal)) {
    add_decimal(value);
    if (cmos()) set_zn(a_);  // the 65C02's N and Z are the result's
    return;
  }
  // Example: 0x50 + 0x50 with C clear gives 0xA0. Both inputs are positive and the result is
  // negative, so V is set and C is clear.
  unsigned sum = a_ + value + (p_ & kFlagCarry);
  set(kFlagOverflow, (~(a_ ^ value) & (a_ ^ sum) & 0x80) != 0);
  set(kFlagCarry, sum > 0xFF);
  a_ = static_cast<uint8_t>(sum);
  set_zn(a_);
}

// The NMOS 6502's BCD sum: N and V from the sum before the high digit is
// adjusted, Z from the binary sum.
template <typename Memory>
void Cpu<Memory>::add_decimal(uint8_t value) {
  // Example: A=0x15, value 0x27, C clear. The low digit is 5+7=12, which becomes ((12+6)&0xF)+0x10
  // = 0x12, and the sum is 0x10+0x20+0x12 = 0x42.
  int carry = p_ & kFlagCarry;
  int low = (a_ & 0x0F) + (value & 0x0F) + carry;
  if (low >= 0x0A) low = ((low + 0x06) & 0x0F) + 0x10;
  int sum = (a_ & 0xF0) + (value & 0xF0) + low;
  int signed_sum = static_cast<int8_t>(a_ & 0xF0) +
                   static_cast<int8_t>(value & 0xF0) + low;
  set(kFlagZero, ((a_ + value + carry) & 0xFF) == 0);
  set(kFlagNegative, (sum & 0x80) != 0);
  set(kFlagOverflow, signed_sum < -128 || signed_sum > 127);
  // Example: 0x99 + 0x01 gives a low digit of 0x10 and a sum of 0xA0. Adding 0x60 makes 0x100, so
  // C is set and A is 0x00.
  if (sum >= 0xA0) sum += 0x60;
  set(kFlagCarry, sum >= 0x100);
  a_ = static_cast<uint8_t>(sum);
}

// SBC: its flags are the binary difference's, A the BCD one.
template <typename Memory>
void Cpu<Memory>::subtract(uint8_t value) {
  // In binary, A - M - (1-C) equals A + ~M + C, so the addition gives both the result and the
  // flags.
  if (!nmos_ || !(p_ & kFlagDecimal)) return add(static_cast<uint8_t>(~value));
  int borrow = 1 - (p_ & kFlagCarry);
  // Example: A=0x42, value 0x15, C set, so the borrow is 0. The low digit is 2-5 = -3, which
  // becomes (-9 & 0xF) - 0x10 = -9; the difference is 0x40-0x10-9 = 0x27.
  int low = (a_ & 0x0F) - (value & 0x0F) - borrow;
  if (low < 0) low = ((low - 0x06) & 0x0F) - 0x10;
  int difference = (a_ & 0xF0) - (value & 0xF0) + low;
  if (difference < 0) difference -= 0x60;
  uint8_t result = static_cast<uint8_t>(difference);
  // Clearing nmos_ sends add() down its binary path for the flags. It is restored after, because
  // this line is only reached with nmos_ set, and add()'s A is then replaced by the BCD result.
  nmos_ = false;
  add(static_cast<uint8_t>(~value));  // the flags, binary
  nmos_ = true;
  a_ = result;
  if (cmos()) set_zn(a_);
}

template <typename Memory>
template <Operation kOperation>
void Cpu<Memory>::increment(const Fetched& fetched) {
  switch (kOperation) {
    case Operation::INX: set_zn(++x_); return;
    case Operation::INY: set_zn(++y_); return;
    case Operation::DEX: set_zn(--x_); return;
    case Operation::DEY: set_zn(--y_); return;
    default: break;  // INC, DEC
  }
  int step = kOperation == Operation::INC ? 1 : -1;
  // The implied class here is the accumulator form.
  if (fetched.instruction_class == InstructionClass::Implied) {
    a_ = static_cast<uint8_t>(a_ + step);  // the 65C02's INC A, DEC A
    set_zn(a_);
    return;
  }
  // The byte wraps at 8 bits: INC of 0xFF writes 0x00 and sets Z.
  uint8_t result = static_cast<uint8_t>(read(fetched.address) + step);
  write(fetched.address, result);
  set_zn(result);
}

template <typename Memory>
template <Operation kOperation>
void Cpu<Memory>::shift_or_rotate(const Fetched& fetched) {
  if (fetched.instruction_class == InstructionClass::Implied) {
    a_ = shift(kOperation, a_);
  } else {
    write(fetched.address, shift(kOperation, read(fetched.address)));
  }
}

template <typename Memory>
uint8_t Cpu<Memory>::shift(Operation operation, uint8_t value) {
  // The old carry is captured before any case overwrites C, so ROL and ROR rotate the previous
  // carry in.
  uint8_t carry_in = p_ & kFlagCarry;
  uint8_t result = 0;
  switch (operation) {
    case Operation::ASL:
      set(kFlagCarry, value & 0x80);
      result = static_cast<uint8_t>(value << 1);
      break;
    case Operation::LSR:
      set(kFlagCarry, value & 1);
      result = static_cast<uint8_t>(value >> 1);
      break;
    case Operation::ROL:
      set(kFlagCarry, value & 0x80);
      result = static_cast<uint8_t>(value << 1 | carry_in);
      break;
    // Example: ROR of 0x01 with C set gives 0x80 and sets C.
    default:  // ROR
      set(kFlagCarry, value & 1);
      result = static_cast<uint8_t>(value >> 1 | carry_in << 7);
      break;
  }
  set_zn(result);
  return result;
}

template <typename Memory>
template <Operation kOperation>
void Cpu<Memory>::branch(const Fetched& fetched) {
  switch (kOperation) {
    case Operation::BRA:
      branch_by(fetched, static_cast<uint8_t>(fetched.operand));
      break;
    case Operation::BBR: case Operation::BBS: {
      // For BBR and BBS the effective address is the zero-page byte tested; the operand's high
      // byte holds the offset.
      bool set_bit = (read(fetched.address) & bit_of(fetched)) != 0;
      if (set_bit == (kOperation == Operation::BBS)) {
        branch_by(fetched, static_cast<uint8_t>(fetched.operand >> 8));
      }
      break;
    }
    default:
      if (branch_taken(kOperation)) {
        // The offset is counted from `next`: with `next` at $8003, 0xFE lands on $8001.
        branch_by(fetched, static_cast<uint8_t>(fetched.operand));
      }
      break;
  }
}

template <typename Memory>
bool Cpu<Memory>::branch_taken(Operation operation) const {
  const OperationFacts& facts = facts_of(operation);
  bool flag_set = (p_ & facts.condition_flag) != 0;
  // A condition that is neither FlagSet nor FlagClear means the branch is always taken.
  return facts.condition == Condition::FlagSet ? flag_set
         : facts.condition == Condition::FlagClear ? !flag_set
                                                     : true;
}

template <typename Memory>
template <Operation kOperation>
void Cpu<Memory>::stack() {
  switch (kOperation) {
    case Operation::PHA: push(a_); break;
    case Operation::PHX: push(x_); break;
    case Operation::PHY: push(y_); break;
    // PHP always pushes bits 4 and 5 set, while PLP takes back all eight bits as pulled.
    case Operation::PHP: push(p_ | 0x30); break;
    case Operation::PLA: a_ = pull(); set_zn(a_); break;
    case Operation::PLX: x_ = pull(); set_zn(x_); break;
    case Operation::PLY: y_ = pull(); set_zn(y_); break;
    default: p_ = pull(); break;  // PLP
  }
}

template <typename Memory>
template <Operation kOperation>
void Cpu<Memory>::flag() {
  switch (kOperation) {
    case Operation::CLC: set(kFlagCarry, false); break;
    case Operation::SEC: set(kFlagCarry, true); break;
    case Operation::CLI: set(kFlagInterrupt, false); break;
    case Operation::SEI: set(kFlagInterrupt, true); break;
    case Operation::CLD: set(kFlagDecimal, false); break;
    case Operation::SED: set(kFlagDecimal, true); break;
    default: set(kFlagOverflow, false); break;  // CLV
  }
}

// Jumps, calls and returns; false when the CPU stops (STP).
template <typename Memory>
template <Operation kOperation>
bool Cpu<Memory>::control(const Fetched& fetched) {
  uint16_t operand = fetched.operand;
  switch (kOperation) {
    case Operation::JMP:
      // The (abs,X) form reads its pointer at operand+X, wrapping at 16 bits. Absolute JMP uses
      // the operand itself, and (abs) leaves reading the pointer to pointer_target, which is given
      // the instruction set.
      pc_ = fetched.instruction_class == InstructionClass::JumpIndexedIndirect
                ? read_word(static_cast<uint16_t>(operand + x_))
            : fetched.instruction_class != InstructionClass::JumpIndirect
                ? operand
                : pointer_target(operand, set_,
                                 [this](uint16_t at) { return read(at); });
      return true;
    case Operation::JSR:
      // JSR pushes `next`-1, high byte first. Example: a JSR at $8000 pushes $80 then $02, and RTS
      // pulls $8002 and adds 1 to reach $8003.
      push(static_cast<uint8_t>((fetched.next - 1) >> 8));
      push(static_cast<uint8_t>(fetched.next - 1));
      pc_ = operand;
      return true;
    case Operation::RTS: case Operation::RTI: {
      // RTI pulls the flags before the PC and, unlike RTS, adds nothing to it.
      if (kOperation == Operation::RTI) p_ = pull();
      uint8_t low = pull();  // in this order: the pulls have effects
      uint8_t high = pull();
      pc_ = static_cast<uint16_t>(low | high << 8);
      if (kOperation == Operation::RTS) ++pc_;
      return true;
    }
    case Operation::STP: return false;  // the CPU stops
    default: return true;  // NOP; WAI waits for an interrupt: none comes
  }
}

template <typename Memory>
template <Operation kOperation>
void Cpu<Memory>::unofficial(const Fetched& fetched) {
  switch (kOperation) {
    case Operation::SAX: write(fetched.address, a_ & x_); return;
    case Operation::LAX: a_ = x_ = value_of(fetched); set_zn(a_); return;
    case Operation::LAS:
      // The value read is ANDed with S, and the result goes into A, X and S together.
      a_ = x_ = sp_ = value_of(fetched) & sp_;
      set_zn(a_);
      return;
    case Operation::ANC:
      a_ &= value_of(fetched);
      set_zn(a_);
      set(kFlagCarry, a_ & 0x80);
      return;
    case Operation::ALR:
      // The AND comes first; N, Z and C are then the shift's.
      a_ = shift(Operation::LSR, a_ & value_of(fetched));
      return;
    case Operation::ARR:
      a_ = shift(Operation::ROR, a_ & value_of(fetched));
      set(kFlagCarry, a_ & 0x40);
      set(kFlagOverflow, ((a_ >> 6) ^ (a_ >> 5)) & 1);
      return;
    case Operation::AXS: {
      uint8_t both = a_ & x_, operand_value = value_of(fetched);
      set(kFlagCarry, both >= operand_value);
      x_ = static_cast<uint8_t>(both - operand_value);
      set_zn(x_);
      return;
    }
    // The six read-modify-write forms share read_modify_write().
    default: read_modify_write(kOperation, fetched.address); return;
  }
}

// SLO is ASL then ORA, RLA ROL then AND, SRE LSR then EOR, RRA ROR then
// ADC, DCP DEC then CMP, ISC INC then SBC.
template <typename Memory>
void Cpu<Memory>::read_modify_write(Operation operation, uint16_t address) {
  uint8_t value = read(address);
  switch (operation) {
    case Operation::SLO:
      value = shift(Operation::ASL, value);
      a_ |= value;
      break;
    case Operation::RLA:
      value = shift(Operation::ROL, value);
      a_ &= value;
      break;
    case Operation::SRE:
      value = shift(Operation::LSR, value);
      a_ ^= value;
      break;
    case Operation::RRA:
      value = shift(Operation::ROR, value);
      // ROR's carry out becomes ADC's carry in.
      add(value);
      break;
    case Operation::DCP: value = static_cast<uint8_t>(value - 1); break;
    default: value = static_cast<uint8_t>(value + 1); break;  // ISC
  }
  // The changed byte is written before A takes part in any comparison or addition.
  write(address, value);
  if (operation == Operation::DCP) compare(a_, value);
  if (operation == Operation::ISC) add(static_cast<uint8_t>(~value));
  // For RRA, DCP and ISC the flags come from add() or compare(). For the others N and Z are
  // recomputed from the new A, replacing the ones shift() set.
  if (operation != Operation::RRA && operation != Operation::DCP &&
      operation != Operation::ISC) {
    set_zn(a_);
  }
}

// The 65C02's TSB, TRB, RMB and SMB: set or clear bits of a byte.
template <typename Memory>
template <Operation kOperation>
void Cpu<Memory>::bit_in_memory(const Fetched& fetched) {
  uint8_t bits = read(fetched.address);
  switch (kOperation) {
    case Operation::TSB:
      set(kFlagZero, (a_ & bits) == 0);
      write(fetched.address, static_cast<uint8_t>(bits | a_));
      break;
    case Operation::TRB:
      set(kFlagZero, (a_ & bits) == 0);
      write(fetched.address, static_cast<uint8_t>(bits & ~a_));
      break;
    case Operation::SMB:
      // SMB and RMB change no flag.
      write(fetched.address, static_cast<uint8_t>(bits | bit_of(fetched)));
      break;
    default:  // RMB
      write(fetched.address, static_cast<uint8_t>(bits & ~bit_of(fetched)));
      break;
  }
}

// The member templates are defined in this file, so only these two memories can be used with Cpu;
// any other would fail to link.
template class Cpu<BusMemory>;
template class Cpu<CallMemory>;
