/*
 * Each method hands its call to a Cpu over a BusMemory that wraps the bus; interrupt alone adds a
 * step, checking the mask before taking the interrupt.
 */
#include "cpu/machine.h"

#include "cpu/cpu.h"

Machine::Machine(Bus* bus, InstructionSet set)
    : cpu_(new Cpu<BusMemory>(BusMemory(bus), set)) {}

Machine::~Machine() = default;

void Machine::run_as_nmos() { cpu_->run_as_nmos(); }

void Machine::power_on() { cpu_->power_on(); }

uint16_t Machine::pc() const { return cpu_->pc(); }

void Machine::set_pc(uint16_t pc) { cpu_->set_pc(pc); }

uint32_t Machine::registers() const { return cpu_->registers(); }

bool Machine::step() { return cpu_->step(); }

bool Machine::interrupt(uint16_t vector, bool maskable) {
  if (maskable && cpu_->masks_interrupts()) return false;
  cpu_->interrupt(vector);
  return true;
}
