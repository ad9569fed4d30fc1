// What a CPU reads and writes, and who watches the writes.
#ifndef QUARNEL_CPU_BUS_H_
#define QUARNEL_CPU_BUS_H_

#include <cstdint>

// Sees every write the program makes to $8000-$FFFF: a mapper's
// registers, where a NES game switches banks.
class RegisterWrites {
 public:
  virtual ~RegisterWrites() = default;
  virtual void write(uint16_t address, uint8_t value) = 0;
};

// Everything a whole machine's CPU reads and writes.
class Bus {
 public:
  virtual ~Bus() = default;
  virtual uint8_t read(uint16_t address) = 0;
  virtual void write(uint16_t address, uint8_t value) = 0;
};

// A Bus as the CPU's memory (see Cpu): the stack goes through it too.
// `bus` must outlive it.
class BusMemory {
 public:
  explicit BusMemory(Bus* bus) : bus_(bus) {}
  uint8_t read(uint16_t address) { return bus_->read(address); }
  void write(uint16_t address, uint8_t value) { bus_->write(address, value); }
  uint8_t read_stack(uint16_t address) { return bus_->read(address); }
  void write_stack(uint16_t address, uint8_t value) {
    bus_->write(address, value);
  }

 private:
  Bus* bus_;
};

#endif  // QUARNEL_CPU_BUS_H_
