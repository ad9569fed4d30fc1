// A 6502 running a whole program over a bus, as a console runs it.
#ifndef QUARNEL_CPU_MACHINE_H_
#define QUARNEL_CPU_MACHINE_H_

#include <cstdint>
#include <memory>

#include "cpu/bus.h"
#include "cpu/opcode_table.h"

template <typename Memory>
class Cpu;

// A 6502 running a whole program over `bus`, one instruction at a time.
class Machine {
 public:
  // `bus` must outlive the machine; it runs the opcodes of `set`.
  Machine(Bus* bus, InstructionSet set);
  ~Machine();
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  // An NMOS 6502 as in most machines, not the NES's: ADC and SBC honour
  // the decimal flag, and BRK is taken as an interrupt through $FFFE.
  void run_as_nmos();
  // Registers cleared, the PC read from the reset vector.
  void power_on();
  // Where the next instruction starts; and moved elsewhere.
  uint16_t pc() const;
  void set_pc(uint16_t pc);
  // A, X, Y and S in one number: a loop that changes none of them (and
  // writes nothing) only waits.
  uint32_t registers() const;
  // Executes one instruction; false at BRK (unless run_as_nmos()) or an
  // opcode the set lacks.
  bool step();
  // Takes the interrupt whose vector is at `vector` (NMI $FFFA, IRQ
  // $FFFE); a maskable one only while I is clear. Whether it was taken.
  bool interrupt(uint16_t vector, bool maskable);

 private:
  std::unique_ptr<Cpu<BusMemory>> cpu_;
};

#endif  // QUARNEL_CPU_MACHINE_H_
