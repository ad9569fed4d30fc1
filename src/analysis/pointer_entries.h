// Code addresses that code loads as immediates into a pointer in RAM that
// a JMP (ptr) of the program jumps through: LDA #<x / STA $21 / LDA #>x /
// STA $22 in one place, JMP ($0021) in another, maybe another bank.
#ifndef QUARNEL_ANALYSIS_POINTER_ENTRIES_H_
#define QUARNEL_ANALYSIS_POINTER_ENTRIES_H_

#include <cstdint>
#include <vector>

#include "analysis/analysis.h"
#include "image/byte_view.h"

// Where an address was stored: the index of the analysis whose code
// stored it, and the address.
struct PointerEntry {
  size_t from;
  uint32_t address;
};

// Over the traced code of `analyses` (null ones skipped), each address
// stored whole into a pointer that some JMP (ptr) reads and that no
// instruction reads data through ((ptr),Y, (ptr,X)). Both bytes must be
// stored from immediates in one straight stretch of code.
std::vector<PointerEntry> pointer_entries(
    ByteView image, const std::vector<const Analysis*>& analyses);

#endif  // QUARNEL_ANALYSIS_POINTER_ENTRIES_H_
