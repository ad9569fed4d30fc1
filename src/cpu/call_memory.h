// The memory a probed call runs in: the program's bytes, and RAM that
// starts at zero and is cleared after each call.
#ifndef QUARNEL_CPU_CALL_MEMORY_H_
#define QUARNEL_CPU_CALL_MEMORY_H_

#include <cstdint>
#include <memory>
#include <vector>

#include "cpu/bus.h"
#include "cpu/emulator.h"
#include "image/nes_memory.h"

// The CPU's memory (see Cpu) for Emulator: the program is never written;
// the stack is RAM, even where the program lies.
class CallMemory {
 public:
  // `program` must outlive the memory.
  explicit CallMemory(const ProgramView& program)
      : program_(program),
        ram_(new uint8_t[0x10000]()),
        stored_(new bool[0x10000]()) {}

  // Reads of $2000-$401F answer as an NES's ports may: all bits set, then
  // none, in turn.
  void answer_ports() { answers_ports_ = true; }
  // Tells `writes` (may be null) of every write to $8000-$FFFF.
  void watch(RegisterWrites* writes) { writes_ = writes; }
  // RAM back at zero, as before the first call.
  void clear() {
    for (uint16_t address : written_) {
      ram_[address] = 0;
      stored_[address] = false;
    }
    written_.clear();
    port_high_ = false;
  }

  uint8_t read(uint16_t address) {
    if (answers_ports_ && in_nes_ports(address)) return changing_byte();
    uint32_t index = address - program_.address;
    if (index < program_.size) return program_.bytes[index];
    // Past the stack, what the call never wrote may be a port or a flag an
    // interrupt sets: it changes, so that a loop waiting on it ends.
    if (address >= 0x200 && !stored_[address]) return changing_byte();
    return ram_[address];
  }
  void write(uint16_t address, uint8_t value) {
    if (address >= 0x8000 && writes_ != nullptr) {
      writes_->write(address, value);
    }
    if (address - program_.address >= program_.size) store(address, value);
  }
  uint8_t read_stack(uint16_t address) { return ram_[address]; }
  void write_stack(uint16_t address, uint8_t value) { store(address, value); }

 private:
  uint8_t changing_byte() {
    port_high_ = !port_high_;
    return port_high_ ? 0xFF : 0x00;
  }
  void store(uint16_t address, uint8_t value) {
    written_.push_back(address);
    ram_[address] = value;
    stored_[address] = true;
  }

  const ProgramView& program_;
  std::unique_ptr<uint8_t[]> ram_;
  std::unique_ptr<bool[]> stored_;  // per address: the call wrote it
  std::vector<uint16_t> written_;
  bool answers_ports_ = false;
  bool port_high_ = false;  // what the next changing read answers
  RegisterWrites* writes_ = nullptr;
};

#endif  // QUARNEL_CPU_CALL_MEMORY_H_
