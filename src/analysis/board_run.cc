#include "analysis/board_run.h"

#include <utility>

#include "analysis/idioms.h"
#include "analysis/run_recorder.h"
#include "cpu/decode.h"
#include "cpu/machine.h"
#include "cpu/nes_board.h"
#include "cpu/nes_cycles.h"
#include "cpu/opcode_table.h"
#include "image/code_data_log.h"
#include "image/vectors.h"

namespace {

const int kPowerOns = 8;
const InstructionSet kNmos = InstructionSet::Documented;

// An absolute or indexed absolute load, compare, arithmetic or BIT.
bool reads_by_address(InstructionClass kind, uint8_t opcode) {
  Instruction instruction{};
  instruction.opcode = opcode;
  instruction.instruction_class = kind;
  instruction.operation = operation_of(opcode, InstructionSet::WithUnofficial);
  return reads_data(instruction);
}

// A loop that only waits: back to the same place with no write, no port
// read and the registers as they were. The frame can end there.
class WaitLoop {
 public:
  bool waits(uint16_t from, uint16_t to, const NesBoard& board,
             uint32_t registers) {
    if (to > from) return false;
    bool same = to == target_ && board.writes() == writes_ &&
                board.port_reads() == port_reads_ && registers == registers_;
    target_ = to;
    writes_ = board.writes();
    port_reads_ = board.port_reads();
    registers_ = registers;
    return same;
  }

 private:
  uint16_t target_ = 0;
  uint64_t writes_ = ~uint64_t{0};
  uint64_t port_reads_ = 0;
  uint32_t registers_ = 0;
};

class BoardRunner {
 public:
  BoardRunner(ByteView prg, uint32_t mapper, BoardRun* run)
      : board_(prg, mapper),
        machine_(&board_, InstructionSet::WithUnofficial),
        recorder_(run),
        watch_(board_, prg, &run->pointers),
        run_(run),
        far_(prg.size, kNoTarget) {}

  void watch(RegisterWrites* watcher) { board_.watch(watcher); }
  void set_free_nops(bool free) { free_nops_ = free; }

  // One power-on: frames until the budget is spent (true) or the run
  // goes astray (false).
  bool run_from_power_on(uint32_t seed, uint64_t budget) {
    board_.power_on(seed);
    machine_.power_on();
    watch_.power_on();
    for (bool first = true; run_->steps < budget; first = false) {
      board_.frame().start_frame();
      if (!first && board_.nmi_enabled()) {
        machine_.interrupt(kNmiVector, false);
      }
      if (!run_frame(budget)) {
        recorder_.take_back();
        watch_.take_back();
        return false;
      }
    }
    recorder_.commit();
    watch_.commit();
    return true;
  }

 private:
  // Instructions until the frame's time is over; a loop that only waits
  // lets time run on to the next IRQ or the frame's end.
  bool run_frame(uint64_t budget) {
    NesFrame& frame = board_.frame();
    WaitLoop loop;
    while (!frame.over() && run_->steps < budget) {
      if (frame.irq_line() && machine_.interrupt(kIrqVector, true)) {
        frame.irq_taken();
        frame.tick(kInterruptCycles);
      }
      uint16_t pc = machine_.pc();
      uint8_t opcode = board_.peek(pc);
      if (free_nops_ && is_documented_nop(opcode)) {  // takes no time
        if (!execute(pc)) return false;
        --run_->steps;
        continue;
      }
      if (!execute(pc)) return false;
      frame.tick(cycles_of(opcode, pc, machine_.pc()));
      if (loop.waits(pc, machine_.pc(), board_, machine_.registers()) &&
          !frame.skip_to_irq()) {
        break;
      }
    }
    return true;
  }

  // A branch taken takes a cycle more.
  static uint32_t cycles_of(uint8_t opcode, uint16_t pc, uint16_t next) {
    bool branch = class_of(opcode, kNmos) == InstructionClass::Relative;
    return kOpcodeCycles[opcode] +
           (branch && next != static_cast<uint16_t>(pc + 2) ? 1 : 0);
  }

  // One instruction at `pc`, recorded; false when the run went astray.
  bool execute(uint16_t pc) {
    if (pc >= 0x2000 && pc < 0x6000) return false;
    uint8_t opcode = board_.peek(pc);
    InstructionClass kind = class_of(opcode, InstructionSet::WithUnofficial);
    ++run_->steps;
    // The instruction's bytes in PRG, before it switches a bank.
    uint32_t length = length_of(kind);
    int64_t own[3] = {-1, -1, -1};
    for (uint32_t i = 0; i < length; ++i) {
      own[i] = board_.prg_offset(static_cast<uint16_t>(pc + i));
    }
    uint16_t operand = static_cast<uint16_t>(
        board_.peek(static_cast<uint16_t>(pc + 1)) |
        (length == 3 ? board_.peek(static_cast<uint16_t>(pc + 2)) << 8 : 0));
    watch_.see(pc, opcode, operand, machine_.registers());
    if (!machine_.step()) return false;
    for (uint32_t i = 0; i < length; ++i) {
      if (own[i] < 0) continue;
      recorder_.mark(own[i],
                     i == 0 ? kLoggedCode | kLoggedEntry : kLoggedCode,
                     i == 0 ? static_cast<uint8_t>(1u << (pc >> 13)) : 0);
    }
    if (own[0] >= 0 && !in_set(opcode, InstructionSet::Documented)) {
      recorder_.unofficial(pc);
    }
    // Reads besides the instruction's own fetches are data (the vectors
    // of a power-on or an interrupt before it among them).
    for (int i = 0; i < board_.reads(); ++i) {
      int64_t offset = board_.read_at(i);
      if (offset != own[0] && offset != own[1] && offset != own[2]) {
        recorder_.mark(offset, kLoggedData, 0);
      }
    }
    board_.clear_reads();
    if (goes_to_operand(opcode, kNmos) && own[0] >= 0) {
      note_target(static_cast<uint32_t>(own[0]),
                  board_.prg_offset(machine_.pc()));
    } else if (own[0] >= 0 && reads_by_address(kind, opcode)) {
      // Which bank its operand's address showed (the table's start).
      note_target(static_cast<uint32_t>(own[0]), board_.prg_offset(operand));
    }
    if (goes_through_memory(opcode, kNmos)) {
      recorder_.commit();
      watch_.commit();
    }
    // JMP (ptr): its target, if it runs, gets a name.
    if (class_of(opcode, kNmos) == InstructionClass::JumpIndirect) {
      int64_t target = board_.prg_offset(machine_.pc());
      if (target >= 0) recorder_.mark(target, kRanJumpTarget, 0);
    }
    return true;
  }

  // Which bank a JSR, JMP or read reached: one place, or -1.
  void note_target(uint32_t call, int64_t target) {
    int32_t& seen = far_[call];
    if (seen == kNoTarget) {
      seen = static_cast<int32_t>(target);
    } else if (seen != target) {
      seen = -1;
    }
  }

 public:
  // The targets noted, into the run's map.
  void hand_over_targets() {
    for (uint32_t call = 0; call < far_.size(); ++call) {
      if (far_[call] != kNoTarget) run_->far_targets.emplace(call, far_[call]);
    }
  }

 private:
  static constexpr int32_t kNoTarget = -2;

  NesBoard board_;
  Machine machine_;
  Recorder recorder_;
  PointerWatch watch_;
  BoardRun* run_;
  std::vector<int32_t> far_;  // per PRG offset, as far_targets, or kNoTarget
  bool free_nops_ = false;
};

}  // namespace

BoardRun run_board(ByteView prg, uint32_t mapper, uint64_t budget,
                   RegisterWrites* watcher, bool free_nops) {
  BoardRun run;
  if (!board_knows(mapper) || prg.size < 0x2000 || prg.size % 0x2000 != 0) {
    return run;
  }
  run.ran = true;
  run.seen.assign(prg.size, 0);
  run.window.assign(prg.size, 0);
  BoardRunner runner(prg, mapper, &run);
  runner.watch(watcher);
  runner.set_free_nops(free_nops);
  uint32_t seed = 0x2545F491;
  for (int power_on = 0; power_on < kPowerOns && run.steps < budget;
       ++power_on) {
    if (runner.run_from_power_on(seed, budget)) break;
    seed = seed * 747796405u + 2891336453u;
  }
  runner.hand_over_targets();
  return run;
}
