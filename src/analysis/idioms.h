// The 6502 idioms the tracer recognises in a straight run of code.
#ifndef QUARNEL_ANALYSIS_IDIOMS_H_
#define QUARNEL_ANALYSIS_IDIOMS_H_

#include <cstdint>
#include <vector>

#include "cpu/decode.h"

// A table of code addresses: entry i is the byte at low + stride × i and
// the byte at high + stride × i, plus `adjust` (1 for RTS dispatch).
struct Table {
  uint32_t low;
  uint32_t high;
  uint32_t stride;  // 2 for a table of words, 1 for split tables
  uint32_t adjust;
};

// Whether the branch that ends `run` is taken, where the run itself set
// the flag it tests (CLC, SEC, CLV, LDA/LDX/LDY #value).
enum class Outcome : uint8_t { Unknown, Always, Never };
Outcome branch_outcome(const std::vector<Instruction>& run);

// The table a JMP (ptr) that ends `run` goes through: LDA t,X / STA ptr /
// LDA t+1,X / STA ptr+1 (either order; Y as well), or split tables
// LDA lo,X / LDA hi,X. False when the run does not load the pointer so.
bool jump_table(const std::vector<Instruction>& run, Table* table);

// The table a JSR or JMP that ends `run` goes through when the run
// patched the operand of the JMP it calls (the stores go to target + 1
// and target + 2): code that builds its own JMP, often in zero page.
bool patched_jump_table(const std::vector<Instruction>& run, Table* table);

// Where the JSR or JMP whose operand lies at `operand` goes once `run`
// has written that operand with immediates: LDA #<x / STA operand /
// LDA #>x / STA operand+1 (any of A, X and Y). False unless the run
// writes both bytes so, nothing changing the registers in between.
// `set`: the instruction set the run was decoded with.
bool patched_operand(const std::vector<Instruction>& run, uint32_t operand,
                     InstructionSet set, uint32_t* target);

// The table whose entry `run` pushes as a return address, to be taken by
// a later RTS: LDA hi,X / PHA / LDA lo,X / PHA ending the run (split, or
// one table of words). Whatever comes between, the RTS that pops it goes
// to the entry + 1.
bool push_table(const std::vector<Instruction>& run, Table* table);

// Whether the instruction reads a byte as data at its operand: an
// absolute or indexed absolute load, compare, arithmetic or BIT.
bool reads_data(const Instruction& instruction);

// Text after a call to a routine outside the program, the system's print
// routine taking what follows its JSR: at least three characters (ASCII,
// or PETSCII capitals) with two letters among them, ended by a zero. Its
// length with the zero, or 0. `bytes` holds `available` bytes.
uint32_t inline_text_length(const uint8_t* bytes, uint32_t available);

#endif  // QUARNEL_ANALYSIS_IDIOMS_H_
