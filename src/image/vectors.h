// The 6502's three vectors at the top of its address space, and the names
// a listing gives the places they point to.
#ifndef QUARNEL_IMAGE_VECTORS_H_
#define QUARNEL_IMAGE_VECTORS_H_

#include <cstdint>

const uint16_t kNmiVector = 0xFFFA;
const uint16_t kResetVector = 0xFFFC;
const uint16_t kIrqVector = 0xFFFE;  // BRK too

struct CpuVector {
  uint16_t address;
  const char* name;
};

// In address order.
constexpr CpuVector kVectors[3] = {
    {kNmiVector, "NMI"}, {kResetVector, "RESET"}, {kIrqVector, "IRQ"}};

#endif  // QUARNEL_IMAGE_VECTORS_H_
