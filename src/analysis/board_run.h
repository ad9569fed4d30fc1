// The whole program run on an NES board: every instruction it executes is
// certain code, every PRG byte it reads is data, and the CPU window an
// instruction ran in says where its bank sits. This finds what shapes
// cannot: code reached through pointers in RAM, dispatchers, computed
// jumps, routines that return by JMP (ptr), where inline data ends.
#ifndef QUARNEL_ANALYSIS_BOARD_RUN_H_
#define QUARNEL_ANALYSIS_BOARD_RUN_H_

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "analysis/pointer_watch.h"
#include "cpu/bus.h"
#include "image/byte_view.h"

struct BoardRun {
  bool ran = false;            // the mapper and PRG size could be run
  std::vector<uint8_t> seen;   // LoggedAs bits per PRG byte; an
                               // instruction's start is a logged entry
  std::vector<uint8_t> window; // at a start: a bit per 8 KiB CPU window
                               // it ran in ($0000 bit 0 ... $E000 bit 7)
  bool unofficial = false;     // an unofficial opcode ran, first at:
  uint16_t unofficial_at = 0;
  uint64_t steps = 0;
  PointerSightings pointers;   // what code read through pointers in RAM
  // Per JSR or JMP that ran from PRG (its PRG offset): the PRG offset of
  // its target, or -1 where it went to more than one place or not to PRG;
  // per absolute read, the PRG offset its operand's address showed.
  std::unordered_map<uint32_t, int64_t> far_targets;
};

// Instructions in a frame that never waits (about 29,780 cycles).
const uint64_t kStepsPerFrame = 8000;

// Runs `prg` (the PRG ROM of an iNES file with `mapper`) from power-on
// for at most `budget` instructions, with an NMI each frame while the
// program enables it and the IRQs its mapper and APU raise; a loop that
// only waits lets the frame's time run on to the next of them. A run that goes astray (BRK, an opcode that halts
// the CPU, code in the registers' space) is taken back to its last jump
// through memory and starts again from power-on. Not run (`ran` false)
// for a mapper the board does not know or PRG that is no whole number of
// 8 KiB banks.
// `watcher`, when not null, sees every write to the hardware's registers.
// With `free_nops` a NOP ($EA) takes no time (a frame's instructions, the
// budget): a program with NOPs put in runs in step with its original.
BoardRun run_board(ByteView prg, uint32_t mapper, uint64_t budget,
                   RegisterWrites* watcher = nullptr, bool free_nops = false);

#endif  // QUARNEL_ANALYSIS_BOARD_RUN_H_
