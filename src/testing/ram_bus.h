// A bus of 64 KiB of RAM and nothing else, for running programs in tests.
#ifndef QUARNEL_TESTING_RAM_BUS_H_
#define QUARNEL_TESTING_RAM_BUS_H_

#include <cstdint>
#include <vector>

#include "cpu/bus.h"

class RamBus : public Bus {
 public:
  uint8_t read(uint16_t address) override { return memory[address]; }
  void write(uint16_t address, uint8_t value) override {
    memory[address] = value;
  }
  std::vector<uint8_t> memory = std::vector<uint8_t>(0x10000, 0);
};

#endif  // QUARNEL_TESTING_RAM_BUS_H_
