// The two notations a listing is written in: every text of a code line, a
// data line, an org line, a label, an equate and a comment column.
#ifndef QUARNEL_LISTING_DIALECT_H_
#define QUARNEL_LISTING_DIALECT_H_

#include "analysis/analysis.h"
#include "base/output.h"
#include "cpu/opcode_table.h"

// An operand as written: a text, the value in hex of at least `width`
// digits, a text. Width 0: no operand.
struct Operand {
  FixedText before;
  unsigned width;
  FixedText after;
};

// How an instruction of a class is written after its mnemonic.
struct ClassForm {
  Operand plain;
  Operand labelled;     // with LABEL; width 0 where labels change nothing
  Operand below_100;    // for a word operand below $100; width 0: as plain
  FixedText separator;  // the tabs before the comment column
};

struct Dialect {
  // Code.
  const char* prologue;
  const char* prologue_unofficial;  // with the unofficial opcodes
  FixedText org;          // "#org $" and the address, then...
  FixedText org_offset;   // ...this and the file offset
  FixedText org_comment;  // after an org line with COMMENT
  FixedText comment;      // opens a comment column
  FixedText byte;         // an undefined opcode, then its value
  FixedText raw_comment;  // between raw bytes and the instruction they are
  FixedText cut_note;     // after the mnemonic of an instruction cut off
  FixedText vectors;      // the vectors of a traced listing, as words
  // Data rows of a traced listing: a run of one fill byte, and text;
  // empty where the notation keeps every byte a number.
  FixedText fill;         // then the count, ", $" and the byte
  FixedText text;         // then the characters and a closing quote
  // An org line before each SUB label; without it the addresses follow
  // the code, so an edit moves every later label with it.
  bool org_at_subroutines;
  // A branch whose target the assembler cannot address is written as its
  // raw bytes.
  bool raw_unreachable_branches;
  // A last instruction that reaches past the range or the image is written
  // as the bytes that are there, so the source gives back exactly those.
  bool cuts_last_instruction;
  // The assembler sizes a zero-page operand by its value, so a name there
  // must be defined before the code.
  bool names_before_code;
  ClassForm forms[kInstructionClassCount];

  // Data: a header format (address, offset, count), its end, and a line
  // per byte: `data_byte`, the value, `data_comment`, address and offset,
  // `data_end`.
  const char* data_header;
  const char* data_header_end;
  FixedText data_byte;
  FixedText data_comment;
  FixedText data_end;

  // A label defined away from an instruction: a format of kind, address
  // and address, and one of name and address. Empty where the notation
  // defines none.
  const char* equate;
  const char* named_equate;
  // A traced listing with labels writes names wherever the bytes hold an
  // address into the segment (table entries, pointer immediates, reads),
  // so that the source still works after code moves.
  bool names_addresses;
  // A fill runs up to the address where it ends (".res $BFFA - *, $FF"),
  // so that it gives or takes the room of an edit before it.
  bool fill_to_address = false;
  // Behind each PRG bank: a format of the address where it ends and the
  // bank, that stops the build where an edit moved it; empty for none.
  const char* bank_end = "";
  // After everything; empty for nothing.
  const char* epilogue = "";
  // Before any data listing: what opens the first logical block.
  const char* data_prologue = "";
  // The program counter wraps at $10000 (to 0) instead of reaching it.
  bool pc_wraps = false;
  // The last address the assembler places code at: a branch beyond it
  // is written as its raw bytes.
  uint32_t last_address = kLastCa65Address;
};

constexpr Operand kNoOperand = {"", 0, ""};

// The listing's own notation. Zero page is written with four digits like
// absolute, but zero page,X with two: the reader sees the operand's value,
// not the encoding.
constexpr Dialect kListingDialect = {
    "",
    "",
    "#org $",
    ", $",
    "\t\t\t;; ",
    ";; ",
    "#byte $",
    "",
    "",
    "",
    "",
    "",
    true,
    false,
    false,
    false,
    {
        {kNoOperand, kNoOperand, kNoOperand, "\t\t\t\t\t"},         // Implied
        {kNoOperand, kNoOperand, kNoOperand, "\t\t\t\t\t"},         // Return
        {{" #$", 2, ""}, kNoOperand, kNoOperand, "\t\t\t"},         // Immediate
        {{" $", 4, ""}, kNoOperand, kNoOperand, "\t\t\t"},          // ZeroPage
        {{" $", 2, ",X"}, kNoOperand, kNoOperand, "\t\t\t"},        // ZeroPageX
        {{" $", 4, ",Y"}, kNoOperand, kNoOperand, "\t\t\t"},        // ZeroPageY
        {{" ($", 2, ",X)"}, kNoOperand, kNoOperand, "\t\t\t"},      // IndirectX
        {{" ($", 2, "),Y"}, kNoOperand, kNoOperand, "\t\t\t"},      // IndirectY
        {{" $", 4, ""}, {" BRANCH", 4, ""}, kNoOperand, "\t\t"},    // Relative
        {{" $", 4, ""}, kNoOperand, kNoOperand, "\t\t\t"},          // Absolute
        {{" $", 4, ",X"}, kNoOperand, kNoOperand, "\t\t\t"},        // AbsoluteX
        {{" $", 4, ",Y"}, kNoOperand, kNoOperand, "\t\t\t"},        // AbsoluteY
        {{" $", 4, ""}, {" SUB", 4, ""}, kNoOperand, "\t\t\t"},     // Subroutine
        {{" $", 4, ""}, {" JUMP", 4, ""}, kNoOperand, "\t\t"},      // Jump
        {{" ($", 4, ")"}, {" (JUMP", 4, ")"}, kNoOperand, "\t\t"},  // JumpIndirect
        {kNoOperand, kNoOperand, kNoOperand, ""},                   // Illegal
    },
    "\r\n#org $%04X, $%08X, $%02X",
    "\t\t;; \r\n",
    "\t\t\t#byte $",
    "\t\t\t;; ",
    "\t;; \r\n",
    "",
    "",
    false,
};

// ca65 source: the listing's notation with every operand spelled so that
// ca65 picks the listed encoding (zero page in two digits, absolute below
// $100 forced with a:), ";" comments and ca65's directives.
constexpr Dialect make_ca65_dialect() {
  Dialect ca65 = kListingDialect;
  ca65.prologue = ".setcpu \"6502\"\r\n";
  ca65.prologue_unofficial = ".setcpu \"6502X\"\r\n";
  ca65.org = ".org $";
  ca65.org_offset = "\t\t\t; file offset $";
  ca65.org_comment = "";
  ca65.comment = "; ";
  ca65.byte = ".byte $";
  ca65.raw_comment = "\t\t; ";
  ca65.cut_note = ", cut at the end of the range";
  ca65.vectors = ".word ";
  ca65.fill = ".res ";
  ca65.text = ".byte \"";
  ca65.org_at_subroutines = false;
  ca65.raw_unreachable_branches = true;
  ca65.cuts_last_instruction = true;
  ca65.names_before_code = true;
  ca65.fill_to_address = true;
  ca65.bank_end =
      "\r\n.assert * = $%04X, error, \"PRG bank %X must end at $%04X\"";
  auto form = [&ca65](InstructionClass instruction_class) -> ClassForm& {
    return ca65.forms[static_cast<int>(instruction_class)];
  };
  form(InstructionClass::ZeroPage).plain = {" $", 2, ""};
  form(InstructionClass::ZeroPageY).plain = {" $", 2, ",Y"};
  form(InstructionClass::Absolute).below_100 = {" a:$", 4, ""};
  form(InstructionClass::AbsoluteX).below_100 = {" a:$", 4, ",X"};
  form(InstructionClass::AbsoluteY).below_100 = {" a:$", 4, ",Y"};
  ca65.data_header = "\r\n.org $%04X\t\t; file offset $%08X, $%02X bytes";
  ca65.data_header_end = "\r\n";
  ca65.data_byte = "\t\t\t.byte $";
  ca65.data_comment = "\t\t\t; ";
  ca65.equate = "\r\n%s%04X = $%04X";
  ca65.named_equate = "\r\n%s = $%04X";
  ca65.names_addresses = true;
  return ca65;
}

constexpr Dialect kCa65Dialect = make_ca65_dialect();

// 64tass source: ca65's, with 64tass's directives. Each org line closes
// the logical block before it and opens its own (".logical 0" opens one
// for the first to close), so the file's bytes follow each other while
// their addresses restart; a word operand below $100 is forced with @w.
constexpr Dialect make_64tass_dialect() {
  Dialect tass = kCa65Dialect;
  tass.prologue = ".cpu \"6502\"\r\n.logical 0\r\n";
  tass.prologue_unofficial = ".cpu \"6502i\"\r\n.logical 0\r\n";
  tass.org = ".here\r\n.logical $";
  tass.fill = ".fill ";
  tass.text = ".text \"";
  tass.bank_end =
      "\r\n.cerror * != $%04X, \"PRG bank %X must end at $%04X\"";
  tass.epilogue = "\r\n.here\r\n";
  tass.data_prologue = ".logical 0\r\n";
  tass.pc_wraps = true;
  tass.last_address = 0xFFFF;
  auto form = [&tass](InstructionClass instruction_class) -> ClassForm& {
    return tass.forms[static_cast<int>(instruction_class)];
  };
  form(InstructionClass::Absolute).below_100 = {" @w $", 4, ""};
  form(InstructionClass::AbsoluteX).below_100 = {" @w $", 4, ",X"};
  form(InstructionClass::AbsoluteY).below_100 = {" @w $", 4, ",Y"};
  tass.data_header =
      "\r\n.here\r\n.logical $%04X\t\t; file offset $%08X, $%02X bytes";
  return tass;
}

constexpr Dialect k64tassDialect = make_64tass_dialect();

// Every class but Illegal, the last, opens its comment column with tabs: a
// row left out of a table would leave a class without them.
constexpr bool has_every_form(const Dialect& dialect) {
  for (int i = 0; i + 1 < kInstructionClassCount; ++i) {
    if (dialect.forms[i].separator.empty()) return false;
  }
  return dialect.forms[kInstructionClassCount - 1].separator.empty();
}
static_assert(has_every_form(kListingDialect) && has_every_form(kCa65Dialect) &&
                  has_every_form(k64tassDialect),
              "a form for every instruction class");

#endif  // QUARNEL_LISTING_DIALECT_H_
