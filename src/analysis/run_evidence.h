// What a run of the program on an NES board tells the analysis: where
// each bank ran, and which bytes are code and data.
#ifndef QUARNEL_ANALYSIS_RUN_EVIDENCE_H_
#define QUARNEL_ANALYSIS_RUN_EVIDENCE_H_

#include <cstdint>
#include <vector>

#include "analysis/board_run.h"
#include "analysis/cartridge.h"

// Moves each PRG bank of `listed` that the user did not place to the CPU
// window most of its executed instructions ran in, and marks as switched every bank whose window
// another bank shares. `prg_first` is the file offset of PRG's first byte.
void place_banks_by_run(const BoardRun& run, uint32_t prg_first,
                        std::vector<Listed>* listed);

// `log` with everything the run saw added: what either saw run is code.
PrgLog log_with_run(const PrgLog& log, const BoardRun& run,
                    uint32_t prg_first);

#endif  // QUARNEL_ANALYSIS_RUN_EVIDENCE_H_
