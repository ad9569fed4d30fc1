// The 6502 and 65C02 core: registers, flags and one instruction at a
// time, over a memory its user chooses.
#ifndef QUARNEL_CPU_CPU_H_
#define QUARNEL_CPU_CPU_H_

#include <cstddef>
#include <cstdint>
#include <utility>

#include "cpu/opcode_table.h"

// One instruction as fetched, before it executes.
struct Fetched {
  uint8_t opcode;
  Operation operation;
  InstructionClass instruction_class;
  uint16_t operand;  // the byte or word after the opcode; 0 when none
  uint16_t address;  // what it reads or writes (see effective_address)
  uint16_t next;     // where the next instruction starts
};

// A 6502 over `Memory`, which has read(address) and write(address,
// value), and read_stack and write_stack for the pulls and pushes (a
// memory may keep the stack apart). The CPU owns its memory. Defined for
// BusMemory (bus.h) and CallMemory (call_memory.h).
template <typename Memory>
class Cpu {
 public:
  Cpu(Memory memory, InstructionSet set)
      : memory_(std::move(memory)), set_(set) {}
  Memory& memory() { return memory_; }
  InstructionSet instruction_set() const { return set_; }

  // ADC and SBC honour the decimal flag, and BRK is an interrupt.
  void run_as_nmos() { nmos_ = true; }
  // Registers as at power-up, the PC at 0.
  void reset();
  // reset(), then the PC read from the reset vector.
  void power_on();

  uint16_t pc() const { return pc_; }
  void set_pc(uint16_t pc) { pc_ = pc; }
  uint8_t sp() const { return sp_; }
  void set_registers(uint8_t a, uint8_t x, uint8_t y) {
    a_ = a;
    x_ = x;
    y_ = y;
  }
  // A, X, Y and S in one number.
  uint32_t registers() const {
    return uint32_t{a_} | uint32_t{x_} << 8 | uint32_t{y_} << 16 |
           uint32_t{sp_} << 24;
  }
  bool masks_interrupts() const { return (p_ & kFlagInterrupt) != 0; }

  void push(uint8_t value) {
    memory_.write_stack(static_cast<uint16_t>(0x100 + sp_--), value);
  }
  // Pushes the PC and the flags (with `pushed` bits: B set for BRK).
  void interrupt(uint16_t vector, uint8_t pushed = 0x20);

  // Executes one instruction; false when it cannot: BRK (unless
  // run_as_nmos()), STP, or an opcode the set lacks.
  bool step();
  // The opcode and operation step() last fetched.
  uint8_t last_opcode() const { return last_opcode_; }
  Operation last_operation() const { return last_operation_; }

 private:
  uint8_t read(uint16_t address) { return memory_.read(address); }
  void write(uint16_t address, uint8_t value) { memory_.write(address, value); }
  uint16_t read_word(uint16_t address) {
    return static_cast<uint16_t>(read(address) |
                                 read(static_cast<uint16_t>(address + 1)) << 8);
  }
  uint8_t pull() {
    return memory_.read_stack(static_cast<uint16_t>(0x100 + ++sp_));
  }
  void set_zn(uint8_t value) {
    p_ = static_cast<uint8_t>((p_ & ~(kFlagZero | kFlagNegative)) |
                              (value == 0 ? kFlagZero : 0) |
                              (value & kFlagNegative));
  }
  void set(StatusFlag flag, bool on) {
    p_ = static_cast<uint8_t>(on ? p_ | flag : p_ & ~flag);
  }
  bool cmos() const { return set_ == InstructionSet::Cmos65C02; }
  // The immediate operand, or the byte at the instruction's address.
  uint8_t value_of(const Fetched& fetched) {
    return fetched.instruction_class == InstructionClass::Immediate
               ? static_cast<uint8_t>(fetched.operand)
               : read(fetched.address);
  }

  // The fetch, and the dispatch on the operation.
  bool take_break();
  void read_operand(uint32_t length, Fetched* fetched);
  using Handler = bool (Cpu::*)(const Fetched&);
  static constexpr size_t kOperationCount =
      static_cast<size_t>(Operation::None) + 1;
  // execute<operation> for every operation, in the order of Operation.
  template <size_t... kIndex>
  static const Handler* handlers(std::index_sequence<kIndex...>);
  // Executes an instruction of `kOperation`; false when the CPU stops.
  template <Operation kOperation>
  bool execute(const Fetched& fetched);

  // The arithmetic the groups share.
  void compare(uint8_t reg, uint8_t value) {
    set(kFlagCarry, reg >= value);
    set_zn(static_cast<uint8_t>(reg - value));
  }
  void add(uint8_t value);
  void add_decimal(uint8_t value);
  void subtract(uint8_t value);
  uint8_t shift(Operation operation, uint8_t value);
  bool branch_taken(Operation operation) const;
  void branch_by(const Fetched& fetched, uint8_t offset) {
    pc_ = static_cast<uint16_t>(fetched.next + static_cast<int8_t>(offset));
  }

  // The groups of operations, one function each.
  template <Operation kOperation>
  void load_or_store(const Fetched& fetched);
  template <Operation kOperation>
  void logic_or_arithmetic(const Fetched& fetched);
  template <Operation kOperation>
  void increment(const Fetched& fetched);
  template <Operation kOperation>
  void shift_or_rotate(const Fetched& fetched);
  template <Operation kOperation>
  void branch(const Fetched& fetched);
  template <Operation kOperation>
  void stack();
  template <Operation kOperation>
  void flag();
  template <Operation kOperation>
  bool control(const Fetched& fetched);
  template <Operation kOperation>
  void unofficial(const Fetched& fetched);
  void read_modify_write(Operation operation, uint16_t address);
  template <Operation kOperation>
  void bit_in_memory(const Fetched& fetched);

  Memory memory_;
  InstructionSet set_;
  bool nmos_ = false;  // decimal mode and BRK, as an NMOS 6502 has them
  uint16_t pc_ = 0;
  uint8_t a_ = 0, x_ = 0, y_ = 0, sp_ = 0xFD, p_ = kFlagInterrupt;
  uint8_t last_opcode_ = 0;
  Operation last_operation_ = Operation::None;
};

#endif  // QUARNEL_CPU_CPU_H_
