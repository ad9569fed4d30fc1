#include "cpu/emulator.h"

#include "cpu/call_memory.h"
#include "cpu/cpu.h"

namespace {

const uint8_t kFrameLevel = 0xFB;  // SP once the return address is pushed

using CallCpu = Cpu<CallMemory>;

// The call's own level as its instructions run: the calls it makes, and
// whether it has returned, dispatched or touched its return address.
class CallFrame {
 public:
  // Calls made from the routine, not yet returned.
  int depth() const { return depth_; }

  // Notes what the instruction `cpu` just executed did, SP having been
  // `level` before it, in `effect`. True when it returned from the call's
  // own level.
  bool note_step(const CallCpu& cpu, uint8_t level, CallEffect* effect) {
    bool returned = false;
    switch (cpu.last_operation()) {
      case Operation::TSX: effect->touched_frame = true; break;
      case Operation::JSR: ++depth_; break;
      case Operation::JMP:
        if (goes_through_memory(cpu.last_opcode(), cpu.instruction_set()) &&
            depth_ == 0) {
          returned = leaves_or_dispatches(cpu, effect);
        }
        break;
      case Operation::RTS:
        if (depth_ > 0) {
          --depth_;
        } else {
          returned = leaves_or_dispatches(cpu, effect);
        }
        break;
      case Operation::RTI: returned = cpu.sp() > kFrameLevel; break;
      default: break;
    }
    // Pulling past the return address, at the call's own level, is
    // reading or moving it.
    if (depth_ == 0 && cpu.sp() > kFrameLevel && level <= kFrameLevel) {
      effect->touched_frame = true;
    }
    return returned;
  }

 private:
  // After a jump through memory at the call's own level: a return when
  // the return address is gone, the first dispatch when it is kept.
  static bool leaves_or_dispatches(const CallCpu& cpu, CallEffect* effect) {
    if (cpu.sp() > kFrameLevel) return true;
    if (cpu.sp() == kFrameLevel && !effect->dispatched) {
      effect->dispatched = true;
      effect->dispatched_to = cpu.pc();
    }
    return false;
  }

  int depth_ = 0;
};

}  // namespace

Emulator::Emulator(const ProgramView& program, InstructionSet set)
    : cpu_(new CallCpu(CallMemory(program), set)) {}

Emulator::~Emulator() = default;

void Emulator::answer_ports() { cpu_->memory().answer_ports(); }

void Emulator::start_clean() {
  cpu_->memory().clear();
  cpu_->reset();
}

CallEffect Emulator::run_call(uint16_t call, uint16_t target, int budget,
                              CallRegisters registers) {
  start_clean();
  cpu_->set_registers(registers.a, registers.x, registers.y);
  uint16_t return_address = static_cast<uint16_t>(call + 2);
  cpu_->push(static_cast<uint8_t>(return_address >> 8));
  cpu_->push(static_cast<uint8_t>(return_address));
  cpu_->set_pc(target);
  CallEffect effect;
  CallFrame frame;
  while (effect.steps < static_cast<uint32_t>(budget)) {
    ++effect.steps;
    uint8_t level = cpu_->sp();
    if (!cpu_->step()) break;
    if (frame.note_step(*cpu_, level, &effect)) {
      effect.kind = CallEffect::Returns;
      effect.continuation = cpu_->pc();
      return effect;
    }
  }
  effect.continuation = 0;
  return effect;
}

bool Emulator::run_until(uint16_t start, uint16_t stop,
                         RegisterWrites* writes, int budget,
                         uint32_t* steps) {
  uint32_t ran = 0;
  if (steps == nullptr) steps = &ran;
  start_clean();
  cpu_->memory().watch(writes);
  cpu_->set_pc(start);
  CallEffect effect;
  CallFrame frame;
  bool reached = false;
  for (*steps = 0; *steps < static_cast<uint32_t>(budget); ++*steps) {
    if (cpu_->pc() == stop && frame.depth() == 0) {
      reached = true;
      break;
    }
    uint8_t level = cpu_->sp();
    if (!cpu_->step()) break;
    frame.note_step(*cpu_, level, &effect);
  }
  cpu_->memory().watch(nullptr);
  return reached;
}
