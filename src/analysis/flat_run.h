// A program that is no NES cartridge run on 64 KiB of RAM: what it
// executes is certain code. This finds what shapes cannot: code reached
// through pointers, dispatch by RTS, code after BRK. What it reads is not
// taken for data: without the machine's own ROM and ports, a run may
// read through pointers that the real machine would have set otherwise.
#ifndef QUARNEL_ANALYSIS_FLAT_RUN_H_
#define QUARNEL_ANALYSIS_FLAT_RUN_H_

#include <cstdint>
#include <vector>

#include "analysis/board_run.h"
#include "cpu/opcode_table.h"
#include "image/byte_view.h"

// Runs `program` (its bytes at CPU address `address`; the rest of memory
// RAM) from each of `starts` in turn, then from the reset, NMI and IRQ
// vectors where the program holds them (else from its first byte), each
// from a clean machine, for at most `budget` instructions in all. A start
// ends at a trap (an instruction that goes to itself), at an RTS or RTI
// that would pop more than it pushed, or when its share is spent; one
// that goes astray (an opcode the set lacks, or a call out of the program
// that cannot return) is taken back to its last jump through memory. A
// call to memory neither the program holds nor it wrote returns at once,
// as a machine's own ROM would; reads there answer all bits set, then
// none, in turn, so that a loop that polls a port ends. Not run (`ran`
// false) when the program does not fit below $10000. `seen` is per byte
// of `program`: code only.
BoardRun run_flat(ByteView program, uint32_t address,
                  const std::vector<uint32_t>& starts, InstructionSet set,
                  uint64_t budget);

#endif  // QUARNEL_ANALYSIS_FLAT_RUN_H_
