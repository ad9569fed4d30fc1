#include "cpu/emulator.h"

#include <memory>
#include <vector>

#include "cpu/decode.h"
#include "cpu/effective_address.h"
#include "image/nes_memory.h"
#include "image/vectors.h"

namespace {

const uint8_t kFrameLevel = 0xFB;  // SP once the return address is pushed
const ProgramView kNoProgram = {nullptr, 0, 0};

}  // namespace

class Cpu {
 public:
  Cpu(const ProgramView& program, InstructionSet set)
      : program_(program),
        set_(set),
        ram_(new uint8_t[0x10000]()),
        stored_(new bool[0x10000]()) {}
  Cpu(Bus* bus, InstructionSet set) : Cpu(kNoProgram, set) { bus_ = bus; }
  void answer_ports() { answers_ports_ = true; }
  void run_as_nmos() { nmos_ = true; }
  void set_pc(uint16_t pc) { pc_ = pc; }

  // A whole machine's run: one instruction at a time, with interrupts.
  uint16_t pc() const { return pc_; }
  void power_on() {
    reset();
    pc_ = read_word(kResetVector);
  }
  bool step() {
    CallEffect effect;
    bool returned = false;
    return step(&effect, &returned);
  }
  // Pushes the PC and the flags (with `pushed` bits: B set for BRK).
  void interrupt(uint16_t vector, uint8_t pushed = 0x20) {
    push(static_cast<uint8_t>(pc_ >> 8));
    push(static_cast<uint8_t>(pc_));
    push(static_cast<uint8_t>((p_ & ~0x10) | pushed));
    set(kFlagInterrupt, true);
    if (cmos()) set(kFlagDecimal, false);  // the 65C02 leaves decimal mode
    pc_ = read_word(vector);
  }
  bool masks_interrupts() const { return (p_ & kFlagInterrupt) != 0; }
  uint32_t registers() const {
    return uint32_t{a_} | uint32_t{x_} << 8 | uint32_t{y_} << 16 |
           uint32_t{sp_} << 24;
  }

  CallEffect call(uint16_t at, uint16_t target, int budget,
                  CallRegisters registers);
  bool run_until(uint16_t start, uint16_t stop, RegisterWrites* writes,
                 int budget, uint32_t* steps);

 private:
  // RAM a call wrote, cleared for the next one.
  void store(uint16_t address, uint8_t value) {
    written_.push_back(address);
    ram_[address] = value;
    stored_[address] = true;
  }
  void reset();

  uint8_t read(uint16_t address) const {
    if (bus_ != nullptr) return bus_->read(address);
    if (answers_ports_ && in_nes_ports(address)) {
      port_high_ = !port_high_;
      return port_high_ ? 0xFF : 0x00;
    }
    uint32_t index = address - program_.address;
    if (index < program_.size) return program_.bytes[index];
    // Past the stack, what the call never wrote may be a port or a flag an
    // interrupt sets: it changes, so that a loop waiting on it ends.
    if (address >= 0x200 && !stored_[address]) {
      port_high_ = !port_high_;
      return port_high_ ? 0xFF : 0x00;
    }
    return ram_[address];
  }
  void write(uint16_t address, uint8_t value) {
    if (bus_ != nullptr) return bus_->write(address, value);
    if (address >= 0x8000 && writes_ != nullptr) {
      writes_->write(address, value);
    }
    if (address - program_.address >= program_.size) store(address, value);
  }
  uint16_t read_word(uint16_t address) const {
    return static_cast<uint16_t>(read(address) |
                                 read(static_cast<uint16_t>(address + 1)) << 8);
  }
  void push(uint8_t value) {
    uint16_t address = static_cast<uint16_t>(0x100 + sp_--);
    if (bus_ != nullptr) return bus_->write(address, value);
    store(address, value);
  }
  uint8_t pull() {
    uint16_t address = static_cast<uint16_t>(0x100 + ++sp_);
    return bus_ != nullptr ? bus_->read(address) : ram_[address];
  }
  void set_zn(uint8_t value) {
    p_ = static_cast<uint8_t>((p_ & ~(kFlagZero | kFlagNegative)) |
                              (value == 0 ? kFlagZero : 0) | (value & kFlagNegative));
  }
  void set(StatusFlag flag, bool on) {
    p_ = static_cast<uint8_t>(on ? p_ | flag : p_ & ~flag);
  }
  uint16_t address_of(InstructionClass instruction_class, uint16_t operand);
  void compare(uint8_t reg, uint8_t value) {
    set(kFlagCarry, reg >= value);
    set_zn(static_cast<uint8_t>(reg - value));
  }
  bool cmos() const { return set_ == InstructionSet::Cmos65C02; }
  void add(uint8_t value) {
    if (nmos_ && (p_ & kFlagDecimal)) {
      add_decimal(value);
      if (cmos()) set_zn(a_);  // the 65C02's N and Z are the result's
      return;
    }
    unsigned sum = a_ + value + (p_ & kFlagCarry);
    set(kFlagOverflow, (~(a_ ^ value) & (a_ ^ sum) & 0x80) != 0);
    set(kFlagCarry, sum > 0xFF);
    a_ = static_cast<uint8_t>(sum);
    set_zn(a_);
  }
  // The NMOS 6502's BCD sum: N and V from the sum before the high digit
  // is adjusted, Z from the binary sum.
  void add_decimal(uint8_t value) {
    int carry = p_ & kFlagCarry;
    int low = (a_ & 0x0F) + (value & 0x0F) + carry;
    if (low >= 0x0A) low = ((low + 0x06) & 0x0F) + 0x10;
    int sum = (a_ & 0xF0) + (value & 0xF0) + low;
    int signed_sum = static_cast<int8_t>(a_ & 0xF0) +
                     static_cast<int8_t>(value & 0xF0) + low;
    set(kFlagZero, ((a_ + value + carry) & 0xFF) == 0);
    set(kFlagNegative, (sum & 0x80) != 0);
    set(kFlagOverflow, signed_sum < -128 || signed_sum > 127);
    if (sum >= 0xA0) sum += 0x60;
    set(kFlagCarry, sum >= 0x100);
    a_ = static_cast<uint8_t>(sum);
  }
  // SBC: its flags are the binary difference's, A the BCD one.
  void subtract(uint8_t value) {
    if (!nmos_ || !(p_ & kFlagDecimal)) return add(static_cast<uint8_t>(~value));
    int borrow = 1 - (p_ & kFlagCarry);
    int low = (a_ & 0x0F) - (value & 0x0F) - borrow;
    if (low < 0) low = ((low - 0x06) & 0x0F) - 0x10;
    int difference = (a_ & 0xF0) - (value & 0xF0) + low;
    if (difference < 0) difference -= 0x60;
    uint8_t result = static_cast<uint8_t>(difference);
    nmos_ = false;
    add(static_cast<uint8_t>(~value));  // the flags, binary
    nmos_ = true;
    a_ = result;
    if (cmos()) set_zn(a_);
  }
  uint8_t shift(Operation operation, uint8_t value);
  bool branch_taken(Operation operation) const;
  // Executes one instruction; false when it cannot (BRK, undefined).
  bool step(CallEffect* effect, bool* returned);

  // The unofficial opcodes that read, change and write memory.
  void read_modify_write(Operation operation, uint16_t address);

  const ProgramView& program_;
  InstructionSet set_;
  std::unique_ptr<uint8_t[]> ram_;
  std::unique_ptr<bool[]> stored_;  // per address: the call wrote it
  std::vector<uint16_t> written_;
  bool answers_ports_ = false;
  bool nmos_ = false;  // decimal mode and BRK, as an NMOS 6502 has them
  mutable bool port_high_ = false;  // what the next port read answers
  RegisterWrites* writes_ = nullptr;
  Bus* bus_ = nullptr;  // a whole machine's memory, in place of the above
  uint16_t pc_ = 0;
  uint8_t a_ = 0, x_ = 0, y_ = 0, sp_ = 0xFD, p_ = kFlagInterrupt;
  int depth_ = 0;  // calls made from the routine, not yet returned
};

uint16_t Cpu::address_of(InstructionClass instruction_class,
                         uint16_t operand) {
  return effective_address(instruction_class, operand, x_, y_,
                           [this](uint16_t at) { return read(at); });
}

// SLO is ASL then ORA, RLA ROL then AND, SRE LSR then EOR, RRA ROR then
// ADC, DCP DEC then CMP, ISC INC then SBC.
void Cpu::read_modify_write(Operation operation, uint16_t address) {
  uint8_t value = read(address);
  switch (operation) {
    case Operation::SLO: value = shift(Operation::ASL, value); a_ |= value; break;
    case Operation::RLA: value = shift(Operation::ROL, value); a_ &= value; break;
    case Operation::SRE: value = shift(Operation::LSR, value); a_ ^= value; break;
    case Operation::RRA: value = shift(Operation::ROR, value); add(value); break;
    case Operation::DCP: value = static_cast<uint8_t>(value - 1); break;
    default: value = static_cast<uint8_t>(value + 1); break;  // ISC
  }
  write(address, value);
  if (operation == Operation::DCP) compare(a_, value);
  if (operation == Operation::ISC) add(static_cast<uint8_t>(~value));
  if (operation != Operation::RRA && operation != Operation::DCP &&
      operation != Operation::ISC) {
    set_zn(a_);
  }
}

uint8_t Cpu::shift(Operation operation, uint8_t value) {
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
    default:  // ROR
      set(kFlagCarry, value & 1);
      result = static_cast<uint8_t>(value >> 1 | carry_in << 7);
      break;
  }
  set_zn(result);
  return result;
}

bool Cpu::branch_taken(Operation operation) const {
  const OperationFacts& facts = facts_of(operation);
  bool flag_set = (p_ & facts.condition_flag) != 0;
  return facts.condition == Condition::FlagSet ? flag_set
         : facts.condition == Condition::FlagClear ? !flag_set
                                                     : true;
}

bool Cpu::step(CallEffect* effect, bool* returned) {
  uint8_t opcode = read(pc_);
  InstructionClass instruction_class = class_of(opcode, set_);
  uint32_t length = length_of(instruction_class);
  if (instruction_class == InstructionClass::Illegal) return false;
  const Operation operation = operation_of(opcode, set_);
  if (operation == Operation::BRK) {
    if (!nmos_) return false;
    pc_ = static_cast<uint16_t>(pc_ + 2);  // BRK skips a padding byte
    interrupt(kIrqVector, 0x30);
    return true;
  }
  uint16_t operand =
      length == 1 ? 0
      : length == 2
          ? read(static_cast<uint16_t>(pc_ + 1))
          : read_word(static_cast<uint16_t>(pc_ + 1));
  uint16_t next = static_cast<uint16_t>(pc_ + length);
  bool immediate = instruction_class == InstructionClass::Immediate;
  bool accumulator = instruction_class == InstructionClass::Implied;
  uint16_t address = address_of(instruction_class, operand);
  auto value = [&]() -> uint8_t {
    return immediate ? static_cast<uint8_t>(operand) : read(address);
  };
  uint8_t level = sp_;
  pc_ = next;
  switch (operation) {
    case Operation::LDA: a_ = value(); set_zn(a_); break;
    case Operation::LDX: x_ = value(); set_zn(x_); break;
    case Operation::LDY: y_ = value(); set_zn(y_); break;
    case Operation::STA: write(address, a_); break;
    case Operation::STX: write(address, x_); break;
    case Operation::STY: write(address, y_); break;
    case Operation::TAX: x_ = a_; set_zn(x_); break;
    case Operation::TAY: y_ = a_; set_zn(y_); break;
    case Operation::TXA: a_ = x_; set_zn(a_); break;
    case Operation::TYA: a_ = y_; set_zn(a_); break;
    case Operation::TSX: x_ = sp_; set_zn(x_); effect->touched_frame = true; break;
    case Operation::TXS: sp_ = x_; break;
    case Operation::PHA: push(a_); break;
    case Operation::PHP: push(p_ | 0x30); break;
    case Operation::PLA: a_ = pull(); set_zn(a_); break;
    case Operation::PLP: p_ = pull(); break;
    case Operation::AND: a_ &= value(); set_zn(a_); break;
    case Operation::ORA: a_ |= value(); set_zn(a_); break;
    case Operation::EOR: a_ ^= value(); set_zn(a_); break;
    case Operation::ADC: add(value()); break;
    case Operation::SBC: subtract(value()); break;
    case Operation::CMP: compare(a_, value()); break;
    case Operation::CPX: compare(x_, value()); break;
    case Operation::CPY: compare(y_, value()); break;
    case Operation::BIT: {
      uint8_t bits = value();
      set(kFlagZero, (a_ & bits) == 0);
      // BIT # (65C02) sets Z alone.
      if (!immediate) p_ = static_cast<uint8_t>((p_ & 0x3F) | (bits & 0xC0));
      break;
    }
    case Operation::INC: case Operation::DEC: {
      int step = operation == Operation::INC ? 1 : -1;
      if (accumulator) {  // the 65C02's INC A, DEC A
        a_ = static_cast<uint8_t>(a_ + step);
        set_zn(a_);
        break;
      }
      uint8_t result = static_cast<uint8_t>(read(address) + step);
      write(address, result);
      set_zn(result);
      break;
    }
    case Operation::INX: set_zn(++x_); break;
    case Operation::INY: set_zn(++y_); break;
    case Operation::DEX: set_zn(--x_); break;
    case Operation::DEY: set_zn(--y_); break;
    case Operation::ASL: case Operation::LSR: case Operation::ROL: case Operation::ROR:
      if (accumulator) {
        a_ = shift(operation, a_);
      } else {
        write(address, shift(operation, read(address)));
      }
      break;
    case Operation::CLC: set(kFlagCarry, false); break;
    case Operation::SEC: set(kFlagCarry, true); break;
    case Operation::CLI: set(kFlagInterrupt, false); break;
    case Operation::SEI: set(kFlagInterrupt, true); break;
    case Operation::CLD: set(kFlagDecimal, false); break;
    case Operation::SED: set(kFlagDecimal, true); break;
    case Operation::CLV: set(kFlagOverflow, false); break;
    case Operation::NOP: break;
    // The stable unofficial opcodes (R6502X).
    case Operation::SLO: case Operation::RLA: case Operation::SRE: case Operation::RRA:
    case Operation::DCP: case Operation::ISC:
      read_modify_write(operation, address);
      break;
    case Operation::SAX: write(address, a_ & x_); break;
    case Operation::LAX: a_ = x_ = value(); set_zn(a_); break;
    case Operation::LAS: a_ = x_ = sp_ = value() & sp_; set_zn(a_); break;
    case Operation::ANC: a_ &= value(); set_zn(a_); set(kFlagCarry, a_ & 0x80); break;
    case Operation::ALR: a_ = shift(Operation::LSR, a_ & value()); break;
    case Operation::ARR:
      a_ = shift(Operation::ROR, a_ & value());
      set(kFlagCarry, a_ & 0x40);
      set(kFlagOverflow, ((a_ >> 6) ^ (a_ >> 5)) & 1);
      break;
    case Operation::AXS: {
      uint8_t both = a_ & x_, operand_value = value();
      set(kFlagCarry, both >= operand_value);
      x_ = static_cast<uint8_t>(both - operand_value);
      set_zn(x_);
      break;
    }
    // The 65C02's own.
    case Operation::BRA:
      pc_ = static_cast<uint16_t>(next + static_cast<int8_t>(operand));
      break;
    case Operation::PHX: push(x_); break;
    case Operation::PHY: push(y_); break;
    case Operation::PLX: x_ = pull(); set_zn(x_); break;
    case Operation::PLY: y_ = pull(); set_zn(y_); break;
    case Operation::STZ: write(address, 0); break;
    case Operation::TSB: case Operation::TRB: {
      uint8_t bits = read(address);
      set(kFlagZero, (a_ & bits) == 0);
      write(address, operation == Operation::TSB
                         ? static_cast<uint8_t>(bits | a_)
                         : static_cast<uint8_t>(bits & ~a_));
      break;
    }
    case Operation::RMB: case Operation::SMB: {
      uint8_t bit = static_cast<uint8_t>(1u << (opcode >> 4 & 7));
      uint8_t bits = read(address);
      write(address, operation == Operation::SMB
                         ? static_cast<uint8_t>(bits | bit)
                         : static_cast<uint8_t>(bits & ~bit));
      break;
    }
    case Operation::BBR: case Operation::BBS: {
      bool set_bit = (read(address) >> (opcode >> 4 & 7) & 1) != 0;
      if (set_bit == (operation == Operation::BBS)) {
        pc_ = static_cast<uint16_t>(next + static_cast<int8_t>(operand >> 8));
      }
      break;
    }
    case Operation::STP: return false;  // the CPU stops
    case Operation::WAI: break;  // until an interrupt: none comes here
    case Operation::JMP:
      pc_ = instruction_class == InstructionClass::JumpIndexedIndirect
                ? read_word(static_cast<uint16_t>(operand + x_))
            : instruction_class != InstructionClass::JumpIndirect
                ? operand
                : pointer_target(operand, set_,
                                 [this](uint16_t at) { return read(at); });
      if (goes_through_memory(opcode, set_) && depth_ == 0) {
        if (sp_ > kFrameLevel) {
          *returned = true;
        } else if (sp_ == kFrameLevel && !effect->dispatched) {
          effect->dispatched = true;
          effect->dispatched_to = pc_;
        }
      }
      break;
    case Operation::JSR:
      push(static_cast<uint8_t>((next - 1) >> 8));
      push(static_cast<uint8_t>(next - 1));
      pc_ = operand;
      ++depth_;
      break;
    case Operation::RTS: case Operation::RTI:
      if (operation == Operation::RTI) p_ = pull();
      {
        uint8_t low = pull();  // in this order: the pulls have effects
        uint8_t high = pull();
        pc_ = static_cast<uint16_t>(low | high << 8);
      }
      if (operation == Operation::RTS) ++pc_;
      if (depth_ > 0 && operation == Operation::RTS) {
        --depth_;
      } else if (sp_ > kFrameLevel) {
        *returned = true;
      } else if (operation == Operation::RTS && sp_ == kFrameLevel &&
                 !effect->dispatched) {
        effect->dispatched = true;  // to an address it pushed itself
        effect->dispatched_to = pc_;
      }
      break;
    default:  // the branches
      if (branch_taken(operation)) {
        pc_ = static_cast<uint16_t>(next + static_cast<int8_t>(operand));
      }
      break;
  }
  // Pulling past the return address, at the call's own level, is reading
  // or moving it.
  if (depth_ == 0 && sp_ > kFrameLevel && level <= kFrameLevel) {
    effect->touched_frame = true;
  }
  return true;
}

void Cpu::reset() {
  for (uint16_t address : written_) {
    ram_[address] = 0;
    stored_[address] = false;
  }
  written_.clear();
  port_high_ = false;
  pc_ = 0;
  a_ = x_ = y_ = 0;
  sp_ = 0xFD;
  p_ = kFlagInterrupt;
  depth_ = 0;
}

CallEffect Cpu::call(uint16_t at, uint16_t target, int budget,
                     CallRegisters registers) {
  reset();
  a_ = registers.a;
  x_ = registers.x;
  y_ = registers.y;
  CallEffect effect;
  uint16_t return_address = static_cast<uint16_t>(at + 2);
  push(static_cast<uint8_t>(return_address >> 8));
  push(static_cast<uint8_t>(return_address));
  pc_ = target;
  while (effect.steps < static_cast<uint32_t>(budget)) {
    bool returned = false;
    ++effect.steps;
    if (!step(&effect, &returned)) break;
    if (returned) {
      effect.kind = CallEffect::Returns;
      effect.continuation = pc_;
      return effect;
    }
  }
  effect.continuation = 0;
  return effect;
}

bool Cpu::run_until(uint16_t start, uint16_t stop, RegisterWrites* writes,
                    int budget, uint32_t* steps) {
  reset();
  writes_ = writes;
  pc_ = start;
  CallEffect effect;
  bool reached = false;
  for (*steps = 0; *steps < static_cast<uint32_t>(budget); ++*steps) {
    if (pc_ == stop && depth_ == 0) {
      reached = true;
      break;
    }
    bool returned = false;
    if (!step(&effect, &returned)) break;
  }
  writes_ = nullptr;
  return reached;
}

Emulator::Emulator(const ProgramView& program, InstructionSet set)
    : cpu_(new Cpu(program, set)) {}

bool Emulator::run_until(uint16_t start, uint16_t stop,
                         RegisterWrites* writes, int budget,
                         uint32_t* steps) {
  uint32_t ran = 0;
  return cpu_->run_until(start, stop, writes, budget,
                         steps != nullptr ? steps : &ran);
}

Emulator::~Emulator() = default;

void Emulator::answer_ports() { cpu_->answer_ports(); }

CallEffect Emulator::run_call(uint16_t call, uint16_t target, int budget,
                              CallRegisters registers) {
  return cpu_->call(call, target, budget, registers);
}

Machine::Machine(Bus* bus, InstructionSet set) : cpu_(new Cpu(bus, set)) {}

void Machine::run_as_nmos() { cpu_->run_as_nmos(); }

void Machine::set_pc(uint16_t pc) { cpu_->set_pc(pc); }

Machine::~Machine() = default;

void Machine::power_on() { cpu_->power_on(); }

uint16_t Machine::pc() const { return cpu_->pc(); }

uint32_t Machine::registers() const { return cpu_->registers(); }

bool Machine::step() { return cpu_->step(); }

bool Machine::interrupt(uint16_t vector, bool maskable) {
  if (maskable && cpu_->masks_interrupts()) return false;
  cpu_->interrupt(vector);
  return true;
}
