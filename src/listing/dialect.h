// The notations a listing is written in: every text of a code line, a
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

// An opcode's mnemonic as an assembler spells it ("AXS" as "SBX").
struct Rename {
  const char* from = "";
  const char* to = "";
};

// Everything a notation writes, as presets with named fields: the
// listing's own and one per assembler.
struct Dialect {
  // The keyword that picks it, for messages; empty for the listing's own.
  const char* name = "";
  // How to build the source back, run in its folder: {source} the
  // listing's file name, {object} the file a first step writes, {rebuilt}
  // the file to write. Empty for the listing's own.
  const char* build = "";
  // The name of {object}, of {stem} (the listing's name without its
  // extension); empty where there is none.
  const char* object = "";
  // Code.
  const char* prologue = "";
  const char* prologue_unofficial = "";  // with the unofficial opcodes
  const char* prologue_65c02 = "";       // with the 65C02's
  FixedText org;          // "#org $" and the address, then...
  FixedText org_offset;   // ...this and the file offset
  FixedText org_comment;  // after an org line with COMMENT
  FixedText comment;      // opens a comment column
  FixedText byte;         // an undefined opcode, then its value
  FixedText raw_comment;  // between raw bytes and the instruction they are
  FixedText cut_note;     // after the mnemonic of an instruction cut off
  FixedText vectors;      // the vectors of a traced listing, as words
  FixedText words;        // a row of table words
  FixedText bytes;        // a row of table bytes ("<NAME")
  // Data rows of a traced listing: a run of one fill byte, and text;
  // empty where the notation keeps every byte a number.
  FixedText fill;         // then the count, ", $" and the byte
  FixedText text;         // then the characters and a closing quote
  // Printable characters never written inside quotes.
  const char* unquotable = "\"";
  // Characters written as "." in a comment: a comment there could end a
  // line early or join the next to it.
  const char* comment_unsafe = "";
  // An org line before each SUB label; without it the addresses follow
  // the code, so an edit moves every later label with it.
  bool org_at_subroutines = true;
  // A branch whose target the assembler cannot address is written as its
  // raw bytes.
  bool raw_unreachable_branches = false;
  // A last instruction that reaches past the range or the image is written
  // as the bytes that are there, so the source gives back exactly those.
  bool cuts_last_instruction = false;
  // The assembler sizes a zero-page operand by its value, so a name there
  // must be defined before the code.
  bool names_before_code = false;
  // Such a name's value in two digits: some assemblers size by digits.
  bool short_zero_page_names = false;
  // The unofficial opcodes are written as text (else as their bytes), with
  // these mnemonics spelled otherwise.
  bool writes_unofficial = true;
  Rename renames[3];
  // The 65C02's additions, and its bit and wait instructions (RMB0, BBR0,
  // WAI, STP), written as text (else as their bytes).
  bool writes_65c02 = true;
  bool writes_bit_instructions = true;
  // "RMB 0,$12" rather than "RMB0 $12".
  bool bit_number_apart = false;
  // What follows the 65C02's INC and DEC of A ("INC A"); empty for none.
  const char* accumulator = "";
  ClassForm forms[kInstructionClassCount];

  // Data: a header format (address, offset, count), its end, and a line
  // per byte: `data_byte`, the value, `data_comment`, address and offset,
  // `data_end`.
  const char* data_header = "";
  const char* data_header_end = "";
  FixedText data_byte;
  FixedText data_comment;
  FixedText data_end;

  // A label defined away from an instruction: a format of kind, address
  // and address, and one of name and address. Empty where the notation
  // defines none.
  const char* equate = "";
  const char* named_equate = "";
  // A traced listing with labels writes names wherever the bytes hold an
  // address into the segment (table entries, pointer immediates, reads),
  // so that the source still works after code moves.
  bool names_addresses = false;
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
  // What the assembler can build in one run, in bytes; 0 for no limit.
  uint32_t most_bytes = 0;
  // A bigger file is built in parts of at most `most_bytes`, one run each,
  // then joined: each segment a macro (`part_open` and `part_close` around
  // it, formats of its index), and a run writes the segments of other
  // parts first, each over the last (`part_other`: the part, the
  // segment), then its own after each other over them (`part_own_open`,
  // `part_own_call` for each segment, `part_own_close`). Empty where the
  // assembler has no such way.
  const char* part_open = "";
  const char* part_close = "";
  const char* part_other = "";
  const char* part_own_open = "";
  const char* part_own_call = "";
  const char* part_own_close = "";
  // Building a part ({part} its number, {object} its file, named by
  // `part_object`) and joining them ({parts} their files, in order).
  const char* part_build = "";
  const char* part_object = "";
  const char* join = "";
  // What opens the first block of a file built in one run, after the
  // prologue.
  const char* first_block = "";
  // The memory it holds the source in, as bytes, and what a line and a
  // listed byte take of it at most; 0 for no limit.
  uint32_t source_memory = 0;
  uint32_t line_cost = 0;
  uint32_t byte_cost = 0;
};

constexpr Operand kNoOperand = {"", 0, ""};

// The listing's own notation. Zero page is written with four digits like
// absolute, but zero page,X with two: the reader sees the operand's value,
// not the encoding.
constexpr Dialect make_listing_dialect() {
  Dialect listing{};
  listing.org = "#org $";
  listing.org_offset = ", $";
  listing.org_comment = "\t\t\t;; ";
  listing.comment = ";; ";
  listing.byte = "#byte $";
  ClassForm forms[kInstructionClassCount] = {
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
      {{" ($", 2, ")"}, kNoOperand, kNoOperand, "\t\t\t"},        // ZeroPageIndirect
      {{" ($", 4, ",X)"}, {" (JUMP", 4, ",X)"}, kNoOperand,
       "\t\t"},                                                   // JumpIndexedIndirect
      // BBR0 and BBS0: the zero-page byte here, then the branch's target
      // as a Relative one is written.
      {{" $", 2, ","}, kNoOperand, kNoOperand, "\t\t"},          // ZeroPageRelative
      {kNoOperand, kNoOperand, kNoOperand, ""},                   // Illegal
  };
  for (int i = 0; i < kInstructionClassCount; ++i) listing.forms[i] = forms[i];
  listing.data_header = "\r\n#org $%04X, $%08X, $%02X";
  listing.data_header_end = "\t\t;; \r\n";
  listing.data_byte = "\t\t\t#byte $";
  listing.data_comment = "\t\t\t;; ";
  listing.data_end = "\t;; \r\n";
  return listing;
}

inline constexpr Dialect kListingDialect = make_listing_dialect();

// What every assembler's source shares: ";" comments, operands spelled so
// that the assembler picks the listed encoding (zero page in two digits,
// absolute below $100 forced), names wherever the bytes hold addresses,
// padding that runs up to where the next thing sits.
constexpr Dialect make_assembler_dialect() {
  Dialect source = make_listing_dialect();
  source.org_comment = "";
  source.comment = "; ";
  source.raw_comment = "\t\t; ";
  source.cut_note = ", cut at the end of the range";
  source.org_at_subroutines = false;
  source.raw_unreachable_branches = true;
  source.cuts_last_instruction = true;
  source.names_before_code = true;
  source.fill_to_address = true;
  source.forms[static_cast<int>(InstructionClass::ZeroPage)].plain = {" $", 2,
                                                                      ""};
  source.forms[static_cast<int>(InstructionClass::ZeroPageY)].plain = {
      " $", 2, ",Y"};
  source.data_header_end = "\r\n";
  source.data_comment = "\t\t\t; ";
  source.equate = "\r\n%s%04X = $%04X";
  source.named_equate = "\r\n%s = $%04X";
  source.names_addresses = true;
  return source;
}

// How an absolute operand below $100 is forced: `before` the value (after
// the mnemonic), for the plain, X and Y forms.
constexpr void force_absolute(Dialect* dialect, const FixedText& before) {
  const InstructionClass classes[] = {InstructionClass::Absolute,
                                      InstructionClass::AbsoluteX,
                                      InstructionClass::AbsoluteY};
  const FixedText afters[] = {"", ",X", ",Y"};
  for (int i = 0; i < 3; ++i) {
    Operand& operand = dialect->forms[static_cast<int>(classes[i])].below_100;
    operand.before = before;
    operand.width = 4;
    operand.after = afters[i];
  }
}

// ca65 source: ca65's directives, absolute below $100 forced with a:.
constexpr Dialect make_ca65_dialect() {
  Dialect ca65 = make_assembler_dialect();
  ca65.name = "CA65";
  ca65.build =
      "ca65 {source} -o {object} && ld65 -t none -D __STACKSTART__=0x1000000 "
      "-D __STACKSIZE__=0 {object} -o {rebuilt}";
  ca65.object = "{stem}.o";
  ca65.prologue = ".setcpu \"6502\"\r\n";
  ca65.prologue_unofficial = ".setcpu \"6502X\"\r\n";
  ca65.prologue_65c02 = ".setcpu \"65C02\"\r\n";
  ca65.org = ".org $";
  ca65.org_offset = "\t\t\t; file offset $";
  ca65.byte = ".byte $";
  ca65.vectors = ".word ";
  ca65.words = ".word ";
  ca65.bytes = ".byte ";
  ca65.fill = ".res ";
  ca65.text = ".byte \"";
  ca65.bank_end =
      "\r\n.assert * = $%04X, error, \"PRG bank %X must end at $%04X\"";
  force_absolute(&ca65, " a:$");
  ca65.data_header = "\r\n.org $%04X\t\t; file offset $%08X, $%02X bytes";
  ca65.data_byte = "\t\t\t.byte $";
  return ca65;
}

inline constexpr Dialect kCa65Dialect = make_ca65_dialect();

// 64tass source: ca65's, with 64tass's directives. Each org line closes
// the logical block before it and opens its own (".logical 0" opens one
// for the first to close), so the file's bytes follow each other while
// their addresses restart; a word operand below $100 is forced with @w.
constexpr Dialect make_64tass_dialect() {
  Dialect tass = kCa65Dialect;
  tass.name = "64TASS";
  // Rows after a bank that ends at $FFFF wrap the program counter.
  tass.build = "64tass -q --flat -Wno-wrap-pc -o {rebuilt} {source}";
  tass.prologue = ".cpu \"6502\"\r\n.logical 0\r\n";
  tass.prologue_unofficial = ".cpu \"6502i\"\r\n.logical 0\r\n";
  tass.prologue_65c02 = ".cpu \"w65c02\"\r\n.logical 0\r\n";
  tass.bit_number_apart = true;
  tass.accumulator = " A";
  tass.org = ".here\r\n.logical $";
  tass.fill = ".fill ";
  tass.text = ".text \"";
  tass.bank_end =
      "\r\n.cerror * != $%04X, \"PRG bank %X must end at $%04X\"";
  tass.epilogue = "\r\n.here\r\n";
  tass.data_prologue = ".logical 0\r\n";
  tass.pc_wraps = true;
  tass.last_address = 0xFFFF;
  tass.short_zero_page_names = true;
  force_absolute(&tass, " @w $");
  tass.data_header =
      "\r\n.here\r\n.logical $%04X\t\t; file offset $%08X, $%02X bytes";
  return tass;
}

inline constexpr Dialect k64tassDialect = make_64tass_dialect();

// What ACME, dasm and xa share beside the rest: 16-bit addresses, and
// quotes and comments kept clear of their escapes ("\", "^"), of "/*",
// which dasm strips anywhere, and of a last "\", which joins xa's next
// line to the comment.
constexpr Dialect make_16_bit_dialect() {
  Dialect source = make_assembler_dialect();
  source.unquotable = "\"\\^/";
  source.comment_unsafe = "\\/";
  source.short_zero_page_names = true;
  source.last_address = 0xFFFF;
  return source;
}

// ACME source: each org line closes the !pseudopc block before it and
// opens its own; the file's bytes follow each other from 0.
constexpr Dialect make_acme_dialect() {
  Dialect acme = make_16_bit_dialect();
  acme.name = "ACME";
  acme.build = "acme -f plain -o {rebuilt} {source}";
  acme.prologue = "!cpu 6502\r\n";
  acme.prologue_unofficial = "!cpu 6510\r\n";
  acme.prologue_65c02 = "!cpu w65c02\r\n";
  acme.first_block = "* = 0\r\n!pseudopc 0 {\r\n";
  acme.org = "}\r\n!pseudopc $";
  acme.org_offset = " {\t\t; file offset $";
  acme.byte = "!byte $";
  acme.vectors = "!word ";
  acme.words = "!word ";
  acme.bytes = "!byte ";
  acme.fill = "!fill ";
  acme.text = "!text \"";
  acme.renames[0] = {"AXS", "SBX"};
  acme.bank_end =
      "\r\n!if * != $%04X { !error \"PRG bank %X must end at $%04X\" }";
  acme.epilogue = "\r\n}\r\n";
  acme.pc_wraps = true;
  acme.most_bytes = 0x10000;
  acme.part_open = "\r\n\r\n!macro segment_%u {\r\n!pseudopc 0 {";
  acme.part_close = "\r\n}\r\n}";
  acme.part_other =
      "\r\n!if PART != %u {\r\n* = 0, overlay, invisible\r\n+segment_%u\r\n}";
  acme.part_own_open = "\r\n!if PART = %u {\r\n* = 0, overlay, invisible";
  acme.part_own_call = "\r\n+segment_%u";
  acme.part_own_close = "\r\n}\r\n";
  acme.part_build = "acme -f plain -DPART={part} -o {object} {source}";
  acme.part_object = "{stem}.part{part}";
  acme.join = "cat {parts} > {rebuilt}";
  force_absolute(&acme, "+2 $");
  acme.data_header = "\r\n}\r\n!pseudopc $%04X {\t\t; file offset $%08X, $%02X bytes";
  acme.data_byte = "\t\t\t!byte $";
  return acme;
}

inline constexpr Dialect kAcmeDialect = make_acme_dialect();

// dasm source: each org line ends the rorg block before it and starts its
// own, so the file's bytes follow each other. Directives are indented: a
// word at the start of a line is a label.
constexpr Dialect make_dasm_dialect() {
  Dialect dasm = make_16_bit_dialect();
  dasm.name = "DASM";
  dasm.build = "dasm {source} -f3 -o{rebuilt}";
  dasm.prologue = "\tprocessor 6502\r\n\torg 0\r\n\trorg 0\r\n";
  dasm.prologue_unofficial = dasm.prologue;
  // dasm knows no 65C02: its instructions are bytes.
  dasm.prologue_65c02 = dasm.prologue;
  dasm.writes_65c02 = false;
  dasm.writes_bit_instructions = false;
  dasm.org = "\trend\r\n\trorg $";
  dasm.org_offset = "\t\t\t; file offset $";
  dasm.byte = ".byte $";
  dasm.vectors = ".word ";
  dasm.words = ".word ";
  dasm.bytes = ".byte ";
  dasm.fill = "ds ";
  dasm.text = ".byte \"";
  dasm.renames[0] = {"ALR", "ASR"};
  dasm.renames[1] = {"AXS", "SBX"};
  dasm.renames[2] = {"ISC", "ISB"};
  dasm.bank_end =
      "\r\n\tif * != $%04X\r\n\techo \"PRG bank %X must end at $%04X\"\r\n"
      "\terr\r\n\tendif";
  dasm.epilogue = "\r\n\trend\r\n";
  dasm.most_bytes = 640 * 1024;
  dasm.data_prologue = "\tprocessor 6502\r\n\torg 0\r\n\trorg 0\r\n";
  force_absolute(&dasm, ".w $");
  dasm.data_header =
      "\r\n\trend\r\n\trorg $%04X\t\t; file offset $%08X, $%02X bytes";
  dasm.data_byte = "\t\t\t.byte $";
  return dasm;
}

inline constexpr Dialect kDasmDialect = make_dasm_dialect();

// xa source: "* =" sets the address and the bytes follow each other. xa
// takes no unofficial opcode: they are written as bytes. A bank ends by
// filling up to its end, which fails the build where it runs past it.
constexpr Dialect make_xa_dialect() {
  Dialect xa = make_16_bit_dialect();
  xa.name = "XA";
  xa.build = "xa -M -o {rebuilt} {source}";
  xa.org = "* = $";
  xa.org_offset = "\t\t\t; file offset $";
  xa.byte = ".byt $";
  xa.vectors = ".word ";
  xa.words = ".word ";
  xa.bytes = ".byt ";
  xa.fill = ".dsb ";
  xa.text = ".asc \"";
  xa.writes_unofficial = false;
  xa.writes_bit_instructions = false;  // xa's 65C02 has no RMB0 nor WAI
  // Measured: a NOP takes 60 bytes of xa's 2,000,000, ".byt" with eight
  // values 130, "LDA $1234,X" 80; comments and labels next to nothing.
  xa.source_memory = 1950000;
  xa.line_cost = 61;
  xa.byte_cost = 9;
  xa.bank_end =
      "\r\n\t\t\t.dsb $%04X - *, 0\t\t; PRG bank %X must end at $%04X";
  force_absolute(&xa, " !$");
  xa.data_header = "\r\n* = $%04X\t\t; file offset $%08X, $%02X bytes";
  xa.data_byte = "\t\t\t.byt $";
  return xa;
}

inline constexpr Dialect kXaDialect = make_xa_dialect();

// Unofficial opcodes whose text every assembler writes with another
// encoding: an assembler's source has them as bytes.
constexpr bool has_no_text_of_its_own(uint8_t opcode) {
  return assembles_to_another_opcode(opcode);
}

// The assemblers a listing can be written for; each preset's name is the
// keyword that picks it.
inline constexpr const Dialect* kAssemblerDialects[] = {
    &kCa65Dialect, &k64tassDialect, &kAcmeDialect, &kDasmDialect, &kXaDialect};

// Every class but Illegal, the last, opens its comment column with tabs: a
// row left out of a table would leave a class without them.
constexpr bool has_every_form(const Dialect& dialect) {
  for (int i = 0; i + 1 < kInstructionClassCount; ++i) {
    if (dialect.forms[i].separator.empty()) return false;
  }
  return dialect.forms[kInstructionClassCount - 1].separator.empty();
}
static_assert(has_every_form(kListingDialect) && has_every_form(kCa65Dialect) &&
                  has_every_form(k64tassDialect) &&
                  has_every_form(kAcmeDialect) &&
                  has_every_form(kDasmDialect) && has_every_form(kXaDialect),
              "a form for every instruction class");

#endif  // QUARNEL_LISTING_DIALECT_H_
