// Where the bytes in the registers and in RAM came from while a program
// runs, so that when code reads through a pointer in RAM (LDA (p),Y,
// JMP (p)) it is known what the pointer's two bytes were made of: a word
// of PRG, two PRG bytes apart (a split table), or two immediates.
#ifndef QUARNEL_ANALYSIS_POINTER_WATCH_H_
#define QUARNEL_ANALYSIS_POINTER_WATCH_H_

#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "cpu/nes_board.h"
#include "cpu/opcode_table.h"
#include "image/byte_view.h"

// Pointers a run used, by the PRG offsets of the bytes they were made of.
struct PointerSightings {
  std::set<uint32_t> words;  // the low byte of a little-endian word
  std::set<std::pair<uint32_t, uint32_t>> splits;  // low byte, high byte
  // The LDA/LDX/LDY #imm instructions that loaded the low and high byte.
  std::set<std::pair<uint32_t, uint32_t>> immediates;
  // Per such pair, the PRG offset it pointed at when first used, where
  // it pointed at PRG (the bank of its target).
  std::map<std::pair<uint32_t, uint32_t>, uint32_t> immediate_targets;
  // A PRG byte taken as the index of a read from a table (LDY offsets,X /
  // LDA strings,Y): the byte's PRG offset, and the table's.
  std::set<std::pair<uint32_t, uint32_t>> offsets;
};

class PointerWatch {
 public:
  // `board`, its `prg` and `sightings` must outlive the watch.
  PointerWatch(const NesBoard& board, ByteView prg, PointerSightings* sightings);

  // Forgets every origin: the machine was powered on.
  void power_on();
  // Before the instruction at `pc` (`opcode`, and `operand`: its byte or
  // word) executes, with the registers as Machine::registers() gives them.
  void see(uint16_t pc, uint8_t opcode, uint16_t operand, uint32_t registers);
  // What was seen since the last commit stands, or is taken back (the run
  // went astray).
  void commit() { journal_.clear(); }
  void take_back();

 private:
  // An origin: 0 none, else kind << 28 | PRG offset. A value carries two:
  // a sum (ADC, SBC) stands where either of its terms came from.
  enum Kind : uint32_t { kNone = 0, kPrg = 1, kImmediate = 2 };
  static uint64_t origin(Kind kind, int64_t offset) {
    return offset < 0 ? 0 : uint64_t{kind} << 28 | static_cast<uint32_t>(offset);
  }
  static uint64_t sum(uint64_t a, uint64_t b) {
    uint32_t first = static_cast<uint32_t>(a), second = static_cast<uint32_t>(b);
    if (first == 0) return b;
    if (second == 0 || second == first) return a;
    return first | uint64_t{second} << 32;
  }
  uint64_t memory(uint16_t address) const;
  void set_memory(uint16_t address, uint64_t value);
  uint16_t effective(InstructionClass kind, uint16_t operand, uint8_t x,
                     uint8_t y) const;
  void pointer_used(uint16_t low, uint16_t high);
  // Whether one origin of each byte makes a pointer: noted if so.
  bool note_pointer(uint32_t from_low, uint32_t from_high);
  // The byte an origin stands for.
  uint8_t byte_of(uint32_t from) const;
  // A read from the table at `base` indexed by a register that holds a
  // value from `index` (an origin).
  void indexed_read(uint64_t index, uint16_t base);

  // A sighting added since the last commit: which set, and what.
  struct Added {
    int set;  // 0 words, 1 splits, 2 immediates, 3 offsets
    std::pair<uint32_t, uint32_t> what;
  };

  const NesBoard& board_;
  ByteView prg_;
  PointerSightings* sightings_;
  std::vector<Added> journal_;
  uint64_t a_ = 0, x_ = 0, y_ = 0;
  std::vector<uint64_t> ram_;       // $0000-$07FF
  std::vector<uint64_t> work_ram_;  // $6000-$7FFF
};

#endif  // QUARNEL_ANALYSIS_POINTER_WATCH_H_
