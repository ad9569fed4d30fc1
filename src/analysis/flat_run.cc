#include "analysis/flat_run.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "analysis/idioms.h"
#include "analysis/run_recorder.h"
#include "cpu/machine.h"
#include "cpu/register_effects.h"
#include "image/code_data_log.h"
#include "image/vectors.h"

namespace {

// 64 KiB of RAM holding the program; what else is read and never written
// answers like a port.
class FlatBus : public Bus {
 public:
  FlatBus(ByteView program, uint32_t address)
      : program_(program), address_(address) {}

  void power_on() {
    memory_.assign(0x10000, 0);
    written_.assign(0x10000, false);
    stored_.assign(0x10000, false);
    std::memcpy(&memory_[address_], program_.bytes, program_.size);
    toggle_ = 0;
  }

  uint8_t read(uint16_t address) override {
    if (holds(address) || written_[address]) return memory_[address];
    toggle_ ^= 0xFF;
    return toggle_;
  }
  void write(uint16_t address, uint8_t value) override {
    if (address > 0x100 + guarded_top_ && address <= 0x1FF) return;
    memory_[address] = value;
    written_[address] = true;
    stored_[address] = storing_immediate_;
  }
  // The writes that follow store a value an immediate load gave.
  void store_immediates(bool immediate) { storing_immediate_ = immediate; }
  // The word the program stored at `address` and the byte after it, each
  // a value it loaded as an immediate, outside itself and the stack: a
  // vector it installed (LDA #<handler / STA vector / LDA #>handler ...).
  bool installed_word(uint16_t address, uint16_t* word) const {
    uint16_t high = static_cast<uint16_t>(address + 1);
    if (holds(address) || holds(high) || !stored_[address] ||
        !stored_[high] || (address >= 0x100 && address <= 0x1FF)) {
      return false;
    }
    *word = static_cast<uint16_t>(memory_[address] | memory_[high] << 8);
    return true;
  }

  // The position in the program of `address`, or -1.
  int64_t position(uint16_t address) const {
    return holds(address) ? int64_t{address} - address_ : -1;
  }
  // Neither the program's nor written by it: a machine's own ROM.
  bool outside(uint16_t address) const {
    return !holds(address) && !written_[address];
  }
  uint8_t peek(uint16_t address) const { return memory_[address]; }
  // Writes to the stack above `top` (the return addresses) are dropped
  // until `unguard`.
  void guard_stack_above(uint8_t top) { guarded_top_ = top; }
  void unguard() { guarded_top_ = 0xFF; }
  // Returns at once from a call to `address`, now and later.
  void plant_return(uint16_t address) {
    memory_[address] = opcode_for(Operation::RTS, InstructionClass::Return);
    written_[address] = true;
  }

 private:
  bool holds(uint16_t address) const {
    return uint32_t{address} - address_ < program_.size;
  }
  ByteView program_;
  uint32_t address_;
  std::vector<uint8_t> memory_;
  std::vector<bool> written_;
  std::vector<bool> stored_;  // values of immediate loads
  bool storing_immediate_ = false;
  uint8_t toggle_ = 0;
  uint32_t guarded_top_ = 0xFF;
};

class FlatRunner {
 public:
  FlatRunner(ByteView program, uint32_t address, InstructionSet set,
             BoardRun* run)
      : bus_(program, address),
        machine_(&bus_, set),
        set_(set),
        recorder_(run),
        run_(run) {
    machine_.run_as_nmos();
  }

  // One start from a clean machine, for at most `steps` instructions:
  // what it ran stands unless it went astray.
  void run_from(uint16_t start, uint64_t steps) {
    bus_.power_on();
    machine_.power_on();
    machine_.set_pc(start);
    for (bool& immediate : immediate_) immediate = false;
    if (runs_sanely(steps)) {
      recorder_.commit();
      installed_vectors(&installed_);
    } else {
      recorder_.take_back();
    }
  }

  // Where words the program installed in RAM point at code that nothing
  // ran or read: its entry points (an interrupt handler), in `found`.
  void installed_vectors(std::vector<uint32_t>* found) const {
    for (uint32_t address = 0; address < 0xFFFF; ++address) {
      uint16_t word = 0;
      if (!bus_.installed_word(static_cast<uint16_t>(address), &word)) continue;
      int64_t at = bus_.position(word);
      if (at < 0 || run_->seen[at] != 0 || !looks_like_code(word)) continue;
      found->push_back(word);
    }
  }
  // Installed vectors found since the last call.
  std::vector<uint32_t> take_installed() { return std::move(installed_); }

 private:
  // An instruction of the set, no BRK, wholly in the program.
  bool looks_like_code(uint16_t address) const {
    uint8_t opcode = bus_.peek(address);
    Operation operation = operation_of(opcode, set_);
    uint32_t length = length_of(class_of(opcode, set_));
    return in_set(opcode, set_) && operation != Operation::BRK &&
           flow_of(opcode, set_) != Flow::Undefined &&
           bus_.position(static_cast<uint16_t>(address + length - 1)) >= 0;
  }

  // Until a trap, a return past the start, or the steps' end (true), or
  // until it goes astray (false).
  bool runs_sanely(uint64_t steps) {
    bool planted = false;  // the last instruction was a planted return
    uint8_t base = stack_pointer();  // the stack as this start found it
    for (uint64_t step = 0; step < steps; ++step) {
      uint16_t pc = machine_.pc();
      Operation operation = operation_of(bus_.peek(pc), set_);
      if (returns_past(operation, base)) {
        mark_instruction(pc, bus_.peek(pc));  // the routine's end, not taken
        return true;
      }
      if (operation == Operation::TXS) {
        base = static_cast<uint8_t>(machine_.registers() >> 8);  // X
      }
      if (operation == Operation::JSR && skip_inline_text(pc)) continue;
      bool outside = bus_.outside(pc);
      if (outside) {
        if (planted) return false;  // returned into nothing
        bus_.plant_return(pc);
      }
      planted = outside;
      if (!execute(pc)) return false;
      if (machine_.pc() == pc) return true;  // a trap: the program stopped
    }
    return true;
  }
  // A call to a routine outside the program with text behind it: the
  // routine prints it and returns past it, as the system's would.
  bool skip_inline_text(uint16_t pc) {
    uint16_t target = bus_.peek(pc + 1) | bus_.peek(pc + 2) << 8;
    if (!bus_.outside(target)) return false;
    uint8_t text[256];
    uint32_t held = 0;
    for (; held < sizeof text; ++held) {
      uint16_t at = static_cast<uint16_t>(pc + 3 + held);
      if (bus_.position(at) < 0) break;
      text[held] = bus_.peek(at);
    }
    uint32_t length = inline_text_length(text, held);
    if (length == 0) return false;
    ++run_->steps;
    mark_instruction(pc, bus_.peek(pc));
    machine_.set_pc(static_cast<uint16_t>(pc + 3 + length));
    return true;
  }

  uint8_t stack_pointer() const {
    return static_cast<uint8_t>(machine_.registers() >> 24);
  }
  // An RTS or RTI that would pop more than this start pushed: it
  // returns to whoever called the entry point, which is no one here.
  bool returns_past(Operation operation, uint8_t base) const {
    uint8_t pushed = static_cast<uint8_t>(base - stack_pointer());
    return (operation == Operation::RTS && pushed < 2) ||
           (operation == Operation::RTI && pushed < 3);
  }

  // The bytes of the instruction `opcode` at `pc` that the program
  // holds, as code.
  void mark_instruction(uint16_t pc, uint8_t opcode) {
    uint32_t length = length_of(class_of(opcode, set_));
    for (uint32_t i = 0; i < length; ++i) {
      int64_t at = bus_.position(static_cast<uint16_t>(pc + i));
      if (at >= 0) {
        recorder_.mark(at, i == 0 ? kLoggedCode | kLoggedEntry : kLoggedCode,
                       0);
      }
    }
  }
  bool execute(uint16_t pc) {
    uint8_t opcode = bus_.peek(pc);  // before it can change itself
    ++run_->steps;
    // A store through a pointer that the machine's ROM would have set
    // (zero here) must not wipe the run's own return addresses.
    if (stores_through_pointer(opcode)) bus_.guard_stack_above(stack_pointer());
    RegisterEffect effect = register_effect(opcode, set_);
    bus_.store_immediates(stores_immediate(effect));
    bool stepped = machine_.step();
    bus_.unguard();
    bus_.store_immediates(false);
    if (!stepped) return false;
    for (int r = 0; r < 3; ++r) {
      if (writes_register(effect, r)) {
        immediate_[r] = loads_immediate(opcode, set_, r);
      }
    }
    mark_instruction(pc, opcode);
    int64_t own = bus_.position(pc);
    if (own >= 0 && !in_set(opcode, InstructionSet::Documented)) {
      recorder_.unofficial(pc);
    }
    if (goes_through_memory(opcode, set_)) recorder_.commit();
    if (jumps_through_pointer(opcode, set_)) {
      int64_t target = bus_.position(machine_.pc());
      if (target >= 0) recorder_.mark(target, kRanJumpTarget, 0);
    }
    return true;
  }

  // Whether the store `effect` stores a register an immediate load set.
  bool stores_immediate(RegisterEffect effect) const {
    return (effect == RegisterEffect::StoreA && immediate_[0]) ||
           (effect == RegisterEffect::StoreX && immediate_[1]) ||
           (effect == RegisterEffect::StoreY && immediate_[2]);
  }

  bool stores_through_pointer(uint8_t opcode) const {
    InstructionClass kind = class_of(opcode, set_);
    return access_of(opcode, set_) == Access::Write &&
           (kind == InstructionClass::IndirectX ||
            kind == InstructionClass::IndirectY ||
            kind == InstructionClass::ZeroPageIndirect);
  }

  FlatBus bus_;
  Machine machine_;
  InstructionSet set_;
  Recorder recorder_;
  BoardRun* run_;
  std::vector<uint32_t> installed_;
  bool immediate_[3] = {};  // A, X, Y: what an immediate load set
};

// The word at `vector` where the program holds both its bytes.
bool held_vector(ByteView program, uint32_t address, uint32_t vector,
                 uint32_t* target) {
  uint32_t at = vector - address;
  if (vector < address || at + 1 >= program.size) return false;
  *target = program.bytes[at] | program.bytes[at + 1] << 8;
  return true;
}

}  // namespace

BoardRun run_flat(ByteView program, uint32_t address,
                  const std::vector<uint32_t>& starts, InstructionSet set,
                  uint64_t budget) {
  BoardRun run;
  if (program.size == 0 || address > 0x10000 ||
      program.size > 0x10000 - address || budget == 0) {
    return run;
  }
  run.ran = true;
  run.seen.assign(program.size, 0);
  run.window.assign(program.size, 0);
  std::vector<uint32_t> from;  // each start once, in order
  auto add = [&from](uint32_t start) {
    if (start <= 0xFFFF && std::find(from.begin(), from.end(), start) == from.end()) {
      from.push_back(start);
    }
  };
  for (uint32_t start : starts) add(start);
  for (uint32_t vector : {kResetVector, kNmiVector, kIrqVector}) {
    uint32_t target = 0;
    if (held_vector(program, address, vector, &target)) add(target);
  }
  // As the trace does: without vectors or entries, the first byte.
  if (from.empty()) from.push_back(address);
  FlatRunner runner(program, address, set, &run);
  for (size_t i = 0; i < from.size() && run.steps < budget; ++i) {
    // Each start gets an equal share of what is left.
    uint64_t share = (budget - run.steps) / (from.size() - i);
    runner.run_from(static_cast<uint16_t>(from[i]), share);
    // Handlers the program installed run next, from a clean machine too.
    for (uint32_t start : runner.take_installed()) add(start);
  }
  return run;
}
