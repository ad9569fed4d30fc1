// Where a PRG bank that never ran belongs, told by its own bytes: the
// window in which the addresses its calls, jumps and vectors name land on
// code of its own.
#ifndef QUARNEL_ANALYSIS_BANK_EVIDENCE_H_
#define QUARNEL_ANALYSIS_BANK_EVIDENCE_H_

#include <vector>

#include "analysis/cartridge.h"
#include "cpu/opcode_table.h"
#include "image/byte_view.h"

// Moves each switched PRG bank of `listed` that the user did not place and
// `log` saw no code of to the window `mapper` can show it in where its own
// code says it runs, when that evidence is clearly stronger than for the
// window it has; marks again which banks share a window.
void place_banks_by_own_code(ByteView image, int mapper, const PrgLog& log,
                             InstructionSet set, std::vector<Listed>* listed);

#endif  // QUARNEL_ANALYSIS_BANK_EVIDENCE_H_
