// How each opcode is spelled in a listing: its mnemonic and operand as a
// dialect writes them, worked out once per listing, and the writers of an
// instruction's line body from them.
#ifndef QUARNEL_LISTING_OPCODE_TEXT_H_
#define QUARNEL_LISTING_OPCODE_TEXT_H_

#include <cstdint>
#include <string>

#include "base/output.h"
#include "cpu/opcode_table.h"
#include "listing/dialect.h"

// Where the value after the mnemonic comes from.
enum class OperandValue : uint8_t { Opcode, Operand, Target };

// Written when the value asks for it instead of the usual form.
enum class Alternate : uint8_t {
  None,
  Below100,           // absolute below $100, its size forced ("a:$0010")
  UnreachableBranch,  // a branch the assembler cannot address, as bytes
  RawBytes,           // an opcode the assembler writes otherwise, as bytes
  BitBranch           // BBR0, BBS0: a zero-page byte, then a target
};

// How one opcode is written in this listing, worked out once from the
// dialect and the options, so that an instruction is a few fixed copies.
struct OpcodeText {
  FixedText head;     // mnemonic and what precedes the value: "LDA #$"
  FixedText after;    // what follows the value: ",X)"
  FixedText columns;  // the comment column's opening, if any
  FixedText note;     // the fixed comment: "Illegal Opcode"
  FixedText end;      // after the comment column: the empty line of RTS
  unsigned width;     // digits of the value; 0 for no value
  OperandValue value;
  Alternate alternate;
  bool labelled;  // the value is a label's address
  bool target_labelled;  // BBR0 $12,BRANCH1234: the target is a label
  const char* mnemonic;  // in the listing's instruction set: "LDA", "RMB0"
  FixedText spelled;     // as written: "LDA", "RMB0", or "RMB 0,"
  bool stores;  // STA, STX, STY, SAX and STZ write their operand
};

using OpcodeTexts = OpcodeText[256];

inline const ClassForm& form_of(const Dialect& dialect,
                                InstructionClass instruction_class) {
  return dialect.forms[static_cast<int>(instruction_class)];
}

// `opcode` of `set` as `dialect` writes it; `labels` (LABEL) and
// `comments` (COMMENT) as the user asked.
OpcodeText opcode_text(const Dialect& dialect, uint8_t opcode,
                       InstructionSet set, bool labels, bool comments);

// ".byte $D0, $F0\t\t; BNE $FFFFFFF2": no assembler branches below $0000,
// nor past the last address it places code at.
void write_raw_branch(const Instruction& instruction, const Dialect& dialect,
                      const OpcodeText& text, LineWriter& line);

// ".byte $1A\t\t; NOP": the `count` bytes at `bytes` as numbers, the
// mnemonic in the comment. REQUIRES: `count` bytes readable at `bytes`.
void write_raw_instruction(const uint8_t* bytes, const Dialect& dialect,
                           const char* mnemonic, LineWriter& line,
                           uint32_t count);

// The instruction with `name` as its operand, in the punctuation of its
// class: "LDA name,X", "JMP (name)", "BBR0 $12,name".
void write_named_operand(const Instruction& instruction,
                         const Dialect& dialect, const OpcodeText& text,
                         const std::string& name, LineWriter& line);

// "JSR SUB03_8123" with `name`, the label in the bank the code selected;
// the number, and a comment that says so, where `name` is empty.
void write_banked_target(const Instruction& instruction,
                         const OpcodeText& text, const std::string& name,
                         LineWriter& line);

// The value after the mnemonic, picked without a branch on the random
// class of the instruction.
inline uint32_t value_of(const Instruction& instruction, OperandValue value) {
  uint32_t candidates[] = {instruction.opcode, instruction.operand,
                           instruction.target};
  return candidates[static_cast<int>(value)];
}

// The instruction as its value asks: the usual form, or its alternate.
// Inlined: it is most of the work of every line.
__attribute__((always_inline)) inline void write_instruction(
    const Instruction& instruction, const Dialect& dialect,
    const OpcodeText& text, LineWriter& line) {
  uint32_t value = value_of(instruction, text.value);
  if (text.alternate == Alternate::UnreachableBranch &&
      value > dialect.last_address) {
    write_raw_branch(instruction, dialect, text, line);
    return;
  }
  if (text.alternate == Alternate::BitBranch) {
    if (dialect.raw_unreachable_branches &&
        instruction.target > dialect.last_address) {
      write_raw_branch(instruction, dialect, text, line);
      return;
    }
    line.text(text.head);
    line.hex(instruction.operand & 0xFF, text.width);
    line.text(text.after);
    line.hex(instruction.target, 4);
    return;
  }
  if (text.alternate == Alternate::Below100 && value < 0x100) {
    const Operand& operand =
        form_of(dialect, instruction.instruction_class).below_100;
    line.text(text.spelled);
    line.text(operand.before);
    line.hex(value, operand.width);
    line.text(operand.after);
    return;
  }
  line.text(text.head);
  if (text.width != 0) line.hex(value, text.width);
  line.text(text.after);
}

#endif  // QUARNEL_LISTING_OPCODE_TEXT_H_
