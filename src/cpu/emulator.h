// A small 6502 that runs a subroutine to see where it returns: the tracer
// asks it what a JSR does to the bytes after it.
#ifndef QUARNEL_CPU_EMULATOR_H_
#define QUARNEL_CPU_EMULATOR_H_

#include <cstdint>
#include <memory>

#include "cpu/bus.h"
#include "cpu/opcode_table.h"

// Where a called routine handed control back to its caller's level.
struct CallEffect {
  enum Kind : uint8_t {
    Unknown,  // it did not return within the budget, or ran into data
    Returns,  // to `continuation`, by RTS, RTI or JMP (ptr)
  };
  Kind kind = Unknown;
  uint32_t continuation = 0;
  bool touched_frame = false;  // it read or moved its return address
  uint32_t steps = 0;          // instructions it ran
  // The first JMP (ptr), or RTS to an address it pushed, that it took at
  // its own level keeping the return address: a dispatch, to
  // `dispatched_to`.
  bool dispatched = false;
  uint32_t dispatched_to = 0;
};

// A, X and Y as a call starts.
struct CallRegisters {
  uint8_t a = 0, x = 0, y = 0;
};

// The program's bytes as the CPU sees them: `size` bytes from `address`.
// Every other address is RAM, zero until written; the program is never
// written.
struct ProgramView {
  const uint8_t* bytes;
  uint32_t address;
  uint32_t size;
};

template <typename Memory>
class Cpu;
class CallMemory;

// Runs calls one after another over one program, each from a clean state.
class Emulator {
 public:
  // `program` must outlive the emulator; it runs the opcodes of `set`.
  Emulator(const ProgramView& program, InstructionSet set);
  ~Emulator();
  Emulator(const Emulator&) = delete;
  Emulator& operator=(const Emulator&) = delete;

  // Reads of $2000-$401F answer as an NES's ports may: all bits set, then
  // none, in turn, so that a loop waiting on a port ends.
  void answer_ports();

  // Runs the routine at `target` as a JSR at `call` would: the return
  // address (call + 2) is pushed, registers start as `registers` and RAM
  // at zero. Stops at the first return from the call's own level, or
  // after `budget` instructions, or at BRK or an undefined opcode
  // (Unknown).
  CallEffect run_call(uint16_t call, uint16_t target, int budget,
                      CallRegisters registers = CallRegisters());

  // Runs code from `start`, from a clean state, until it is about to
  // execute `stop` at its own level (calls it makes run whole), telling
  // `writes` of every write to $8000-$FFFF. False when it does not get
  // there within `budget` instructions. The instructions it ran go to
  // `steps` when not null.
  bool run_until(uint16_t start, uint16_t stop, RegisterWrites* writes,
                 int budget, uint32_t* steps = nullptr);

 private:
  void start_clean();

  std::unique_ptr<Cpu<CallMemory>> cpu_;
};

#endif  // QUARNEL_CPU_EMULATOR_H_
