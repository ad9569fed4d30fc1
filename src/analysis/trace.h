// Code told from data: execution followed from the entry points.
#ifndef QUARNEL_ANALYSIS_TRACE_H_
#define QUARNEL_ANALYSIS_TRACE_H_

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "analysis/analysis.h"
#include "analysis/idioms.h"
#include "image/byte_view.h"
#include "image/memory_map.h"

// Follows execution through the segment from its entry points and marks
// what it reaches as code; everything else is data. The entry points are
// the NMI, RESET and IRQ vectors where the segment holds them (else its
// first byte), and `entries` (CPU addresses). What is followed:
// - JSR (its target, and where the routine returns: a routine that takes
//   its return address to read bytes after the call returns past them,
//   which are then data), JMP, both ways of a branch (where the flag it
//   tests was just set by CLC, SEC, CLV or an immediate load, the way not
//   taken only as a guess, named where code is found);
// - JMP (ptr) after LDA table,X / STA ptr / LDA table+1,X / STA ptr+1, or
//   split tables LDA lo,X / LDA hi,X: the table is data, its entries code;
// - LDA hi,X / PHA / LDA lo,X / PHA / RTS: entries + 1 are code;
// - a JSR to a routine that jumps through a table of words after the call.
// A run of instructions that reaches an undefined opcode, leaves the
// segment, or overlaps code or data already known is not code; neither is
// one that ends in BRK after a branch, nor a guessed one that branches to
// an undefined opcode. Bytes read by absolute or indexed absolute
// instructions are data, labelled DATA with `labels`.
// `input.log`, when not null, says per byte of the segment what an emulator saw
// (LoggedAs bits of image/code_data_log.h): code it logged is traced
// first, from the start of each logged stretch, and data it logged is
// data. Throws std::bad_alloc when memory runs out.
// What a user told the tracer: the bytes that follow each call to some
// routines, the routines that never come back, and tables of addresses.
struct TraceHints {
  // By the routine's address: a count of bytes, or 0 for text up to and
  // with a zero.
  std::unordered_map<uint32_t, uint32_t> inline_bytes;
  std::unordered_set<uint32_t> no_return;
  struct AddressTable {
    Table table;       // CPU addresses of its low and high bytes
    uint32_t entries;  // how many
    int bank;          // the PRG bank that holds it, or -1: any
    bool code;         // its entries are code (else data, named only)
  };
  std::vector<AddressTable> tables;
};

struct TraceInput {
  std::vector<uint32_t> entries;  // CPU addresses
  bool labels = false;
  const uint8_t* log = nullptr;  // per byte of the segment, or null
  // A NES mapper whose registers the code writes to switch banks, or -1:
  // calls and jumps out of the segment then say which bank they enter.
  int mapper = -1;
  uint32_t prg_size = 0;  // the cartridge's PRG ROM in bytes, with a mapper
  InstructionSet set = InstructionSet::Documented;
  // Per file offset of a JSR or JMP, the bank a run of the program saw it
  // enter (-1: several); may be null. It wins over what the code shows.
  const std::unordered_map<uint32_t, int>* entered = nullptr;
  const TraceHints* hints = nullptr;  // may be null
};

// Where execution leaves the segment: a CPU address, and the bank the
// code switched in at $8000 just before (-1 when it cannot tell).
struct Departure {
  uint32_t address;
  int bank;
};

Analysis trace(ByteView image, const Segment& segment, const TraceInput& input,
               std::vector<Departure>* leaving = nullptr);

#endif  // QUARNEL_ANALYSIS_TRACE_H_
