// What a straight run of code may store into $8000-$FFFF, where a NES
// board's registers are.
#ifndef QUARNEL_ANALYSIS_RUN_STORES_H_
#define QUARNEL_ANALYSIS_RUN_STORES_H_

#include <vector>

#include "cpu/decode.h"

// Whether any instruction of `run` may write to $8000 or above: a store
// or shift there, absolute or indexed from below, or through a pointer.
bool may_store_in_rom(const std::vector<Instruction>& run, InstructionSet set);

#endif  // QUARNEL_ANALYSIS_RUN_STORES_H_
