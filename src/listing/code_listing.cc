#include "listing/code_listing.h"

#include "base/output.h"
#include "listing/equates.h"
#include "listing/walk.h"

namespace {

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

// Everything the two notations write differently.
struct Notation {
  const char* prologue;
  FixedText org;                  // "#org $" and the address, then...
  FixedText org_offset;           // ...this and the file offset
  FixedText org_comment;          // after an org line with COMMENT
  FixedText comment;              // opens a comment column
  FixedText byte;                 // an undefined opcode, then its value
  bool raw_unreachable_branches;  // ca65 cannot address the target
  // An org line before each SUB label; without it the addresses follow
  // the code, so an edit moves every later label with it.
  bool org_at_subroutines;
  // A last instruction that reaches past the range or the image is written
  // as the bytes that are there, so the source gives back exactly those.
  bool cuts_last_instruction;
  ClassForm forms[kInstructionClassCount];
};

constexpr Operand kNone = {"", 0, ""};

// The notation of the listing. Zero page is written with four digits like
// absolute, but zero page,X with two: the reader sees the operand's value,
// not the encoding.
constexpr Notation kListing = {
    "",
    "#org $",
    ", $",
    "\t\t\t;; ",
    ";; ",
    "#byte $",
    false,
    true,
    false,
    {
        {kNone, kNone, kNone, "\t\t\t\t\t"},                   // Implied
        {kNone, kNone, kNone, "\t\t\t\t\t"},                   // Return
        {{" #$", 2, ""}, kNone, kNone, "\t\t\t"},              // Immediate
        {{" $", 4, ""}, kNone, kNone, "\t\t\t"},               // ZeroPage
        {{" $", 2, ",X"}, kNone, kNone, "\t\t\t"},             // ZeroPageX
        {{" $", 4, ",Y"}, kNone, kNone, "\t\t\t"},             // ZeroPageY
        {{" ($", 2, ",X)"}, kNone, kNone, "\t\t\t"},           // IndirectX
        {{" ($", 2, "),Y"}, kNone, kNone, "\t\t\t"},           // IndirectY
        {{" $", 4, ""}, {" BRANCH", 4, ""}, kNone, "\t\t"},    // Relative
        {{" $", 4, ""}, kNone, kNone, "\t\t\t"},               // Absolute
        {{" $", 4, ",X"}, kNone, kNone, "\t\t\t"},             // AbsoluteX
        {{" $", 4, ",Y"}, kNone, kNone, "\t\t\t"},             // AbsoluteY
        {{" $", 4, ""}, {" SUB", 4, ""}, kNone, "\t\t\t"},     // Subroutine
        {{" $", 4, ""}, {" JUMP", 4, ""}, kNone, "\t\t"},      // Jump
        {{" ($", 4, ")"}, {" (JUMP", 4, ")"}, kNone, "\t\t"},  // JumpIndirect
        {kNone, kNone, kNone, ""},                             // Illegal
    },
};

// ca65 source: the listing's notation with every operand spelled so that
// ca65 picks the listed encoding (zero page in two digits, absolute below
// $100 forced with a:), ";" comments and ca65's directives.
constexpr Notation make_ca65() {
  Notation ca65 = kListing;
  ca65.prologue = ".setcpu \"6502\"\r\n";
  ca65.org = ".org $";
  ca65.org_offset = "\t\t\t; file offset $";
  ca65.org_comment = "";
  ca65.comment = "; ";
  ca65.byte = ".byte $";
  ca65.raw_unreachable_branches = true;
  ca65.org_at_subroutines = false;
  ca65.cuts_last_instruction = true;
  auto form = [&ca65](InstructionClass instruction_class) -> ClassForm& {
    return ca65.forms[static_cast<int>(instruction_class)];
  };
  form(InstructionClass::ZeroPage).plain = {" $", 2, ""};
  form(InstructionClass::ZeroPageY).plain = {" $", 2, ",Y"};
  form(InstructionClass::Absolute).below_100 = {" a:$", 4, ""};
  form(InstructionClass::AbsoluteX).below_100 = {" a:$", 4, ",X"};
  form(InstructionClass::AbsoluteY).below_100 = {" a:$", 4, ",Y"};
  return ca65;
}

constexpr Notation kCa65 = make_ca65();

// Every class but Illegal, the last, opens its comment column with tabs: a
// row left out of a table would leave a class without them.
constexpr bool has_every_form(const Notation& notation) {
  for (int i = 0; i + 1 < kInstructionClassCount; ++i) {
    if (notation.forms[i].separator.empty()) return false;
  }
  return notation.forms[kInstructionClassCount - 1].separator.empty();
}
static_assert(has_every_form(kListing) && has_every_form(kCa65),
              "a form for every instruction class");

// Where the value after the mnemonic comes from.
enum class Value : uint8_t { Opcode, Byte, Word, BranchTarget };

// Written when the value asks for it instead of the usual form.
enum class Alternate : uint8_t {
  None,
  Below100,          // ca65: absolute below $100 forced with a:
  UnreachableBranch  // ca65: a branch it cannot address, as raw bytes
};

// How one opcode is written in this listing, worked out once from the
// notation and the flags, so that an instruction is a few fixed copies.
struct OpcodeText {
  FixedText head;     // mnemonic and what precedes the value: "LDA #$"
  FixedText after;    // what follows the value: ",X)"
  FixedText columns;  // the comment column's opening, if any
  FixedText end;      // after the address column: "Illegal Opcode"
  unsigned width;     // digits of the value; 0 for no value
  Value value;
  Alternate alternate;
};

using OpcodeTexts = OpcodeText[256];

const ClassForm& form_of(const Notation& notation,
                         InstructionClass instruction_class) {
  return notation.forms[static_cast<int>(instruction_class)];
}

Value value_of(InstructionClass instruction_class) {
  if (instruction_class == InstructionClass::Illegal) return Value::Opcode;
  if (instruction_class == InstructionClass::Relative) {
    return Value::BranchTarget;
  }
  switch (length_of(instruction_class)) {
    case 1:
      return Value::Opcode;  // nothing is shown; nothing past it is read
    case 2:
      return Value::Byte;
    default:
      return Value::Word;
  }
}

Alternate alternate_of(const Notation& notation, const ClassForm& form,
                       InstructionClass instruction_class) {
  if (notation.raw_unreachable_branches &&
      instruction_class == InstructionClass::Relative) {
    return Alternate::UnreachableBranch;
  }
  return form.below_100.width != 0 ? Alternate::Below100 : Alternate::None;
}

// An undefined opcode is a data byte with a fixed comment, always written.
OpcodeText illegal_text(const Notation& notation) {
  OpcodeText text{};
  text.head = notation.byte;
  text.width = 2;
  text.value = Value::Opcode;
  text.columns.append("\t\t\t", 3).append(notation.comment);
  text.end = FixedText("Illegal Opcode");
  return text;
}

OpcodeText opcode_text(const Job& job, const Notation& notation,
                       uint8_t opcode) {
  InstructionClass instruction_class = class_of(opcode);
  if (instruction_class == InstructionClass::Illegal) {
    return illegal_text(notation);
  }
  const ClassForm& form = form_of(notation, instruction_class);
  const Operand& operand =
      job.labels && form.labelled.width != 0 ? form.labelled : form.plain;
  OpcodeText text{};
  text.head.append(mnemonic_of(opcode), 3).append(operand.before);
  text.after = operand.after;
  text.width = operand.width;
  text.value = value_of(instruction_class);
  text.alternate = alternate_of(notation, form, instruction_class);
  if (job.comments)
    text.columns.append(form.separator).append(notation.comment);
  // RTS and RTI end a routine: an empty line sets it off from the next.
  if (instruction_class == InstructionClass::Return)
    text.end = FixedText("\r\n");
  return text;
}

// Where the listing stands, copied out of the job: the typed appends
// write through a char pointer that could alias any field of the job, and
// locals keep the compiler from reloading every field after every append.
struct Place {
  const uint8_t* image;
  uint32_t cursor;  // offset of the instruction
  uint32_t org;     // its address
  uint8_t opcode;
  uint8_t prev_opcode;
  bool comments;
  bool addresses;

  uint32_t word() const { return image[cursor + 1] + 256u * image[cursor + 2]; }
};

// "\r\n\r\n#org $C000, $00000010", one line end fewer after RTS.
void write_org_line(const Place& place, const Notation& notation,
                    LineWriter& line, const FixedText& line_ends) {
  line.text(line_ends);
  line.text(notation.org);
  line.hex(place.org, 4);
  line.text(notation.org_offset);
  line.hex(place.cursor, 8);
  if (place.comments) line.text(notation.org_comment);
}

void write_label(LineWriter& line, const FixedText& name, uint32_t address) {
  line.text(name);
  line.hex(address, 4);
  line.text(":\t");
}

// Writes the label lines of the instruction at `org`; false when it has none.
bool write_labels(const Place& place, const Notation& notation,
                  const TargetIndex& targets, LineWriter& line) {
  bool labelled = false;
  if (targets.is_subroutine(place.org)) {
    bool after_return = shortens_sub_header(place.prev_opcode);
    if (notation.org_at_subroutines) {
      write_org_line(place, notation, line,
                     after_return ? FixedText("\r\n") : FixedText("\r\n\r\n"));
    } else if (!after_return) {
      line.text("\r\n");  // the same empty line before the label
    }
    write_label(line, FixedText("\r\nSUB"), place.org);
    labelled = true;
  }
  if (targets.is_branch(place.org)) {
    write_label(line, FixedText("\r\nBRANCH"), place.org);
    labelled = true;
  }
  if (targets.is_jump(place.org)) {
    write_label(line, FixedText("\r\nJUMP"), place.org);
    labelled = true;
  }
  return labelled;
}

// The value the instruction text shows after the mnemonic, where all
// three bytes may be read: every candidate is computed, one is taken, and
// nothing branches on the random class of the instruction.
uint32_t value_within(const Place& place, Value value) {
  const uint8_t* bytes = &place.image[place.cursor];
  uint32_t candidates[] = {bytes[0], bytes[1], place.word(),
                           branch_target(place.org, bytes[1])};
  return candidates[static_cast<int>(value)];
}

// The same near the image's end, reading only the instruction's bytes.
uint32_t value_at(const Place& place, Value value) {
  const uint8_t* bytes = &place.image[place.cursor];
  switch (value) {
    case Value::Opcode:
      return bytes[0];
    case Value::Byte:
      return bytes[1];
    case Value::BranchTarget:
      return branch_target(place.org, bytes[1]);
    default:
      return place.word();
  }
}

// ".byte $D0, $F0\t\t; BNE $FFFFFFF2": ca65 cannot branch below $0000 or
// past $FFFFFF.
void write_raw_branch(const Place& place, const Notation& notation,
                      LineWriter& line, uint32_t target) {
  line.text(notation.byte);
  line.hex(place.opcode, 2);
  line.text(", $");
  line.hex(place.image[place.cursor + 1], 2);
  line.text("\t\t; ");
  line.bytes<3>(mnemonic_of(place.opcode));
  line.text(" $");
  line.hex(target, 4);
}

// The instruction as the value asks: the usual form, or its alternate.
void write_instruction(const Place& place, const Notation& notation,
                       const OpcodeText& text, uint32_t value,
                       LineWriter& line) {
  if (text.alternate == Alternate::UnreachableBranch &&
      value > kLastCa65Address) {
    write_raw_branch(place, notation, line, value);
    return;
  }
  if (text.alternate == Alternate::Below100 && value < 0x100) {
    const Operand& operand =
        form_of(notation, class_of(place.opcode)).below_100;
    line.bytes<3>(mnemonic_of(place.opcode));
    line.text(operand.before);
    line.hex(value, operand.width);
    line.text(operand.after);
    return;
  }
  line.text(text.head);
  if (text.width != 0) line.hex(value, text.width);
  line.text(text.after);
}

// ".byte $20, $00\t\t; JSR, cut off at the end of the range": the bytes
// of an instruction that the range or the image ends inside.
void write_cut_instruction(const Place& place, const Notation& notation,
                           LineWriter& line, uint32_t count) {
  line.text(notation.byte);
  line.hex(place.opcode, 2);
  for (uint32_t i = 1; i < count; ++i) {
    line.text(", $");
    line.hex(place.image[place.cursor + i], 2);
  }
  line.text("\t\t; ");
  line.bytes<3>(mnemonic_of(place.opcode));
  line.text(", cut off at the end of the range");
}

void write_address_column(const Place& place, LineWriter& line) {
  line.hex(place.org, 4);
  line.text(" ");
  line.hex(place.cursor, 8);
  line.text("\t;; ");
}

// Lists the instruction at the place, whose value is `value`, and steps
// past its `length` bytes.
void list_instruction(Place& place, Output* output, const Notation& notation,
                      const OpcodeText& text, TargetIndex& targets,
                      uint32_t value, uint32_t length) {
  {
    LineWriter line(output);
    targets.mark_start(place.org);
    if (!write_labels(place, notation, targets, line)) line.text("\r\n\t\t\t");
    write_instruction(place, notation, text, value, line);
    line.text(text.columns);
    if (place.addresses) write_address_column(place, line);
    line.text(text.end);
  }
  place.cursor += length;
  place.org += length;
  place.prev_opcode = place.opcode;
}

// Lists the first `count` bytes of the instruction at the place, whose
// end lies past the range or the image.
void list_cut_instruction(Place& place, Output* output,
                          const Notation& notation, const OpcodeText& text,
                          TargetIndex& targets, uint32_t count) {
  {
    LineWriter line(output);
    targets.mark_start(place.org);
    if (!write_labels(place, notation, targets, line)) line.text("\r\n\t\t\t");
    write_cut_instruction(place, notation, line, count);
    line.text(text.columns);
    if (place.addresses) write_address_column(place, line);
  }
  place.cursor += count;
  place.org += count;
  place.prev_opcode = place.opcode;
}

// Where the listed bytes end: FINISH or the image's end.
uint32_t listed_end(const Job& job) {
  uint32_t image_size = static_cast<uint32_t>(job.image_size);
  return job.finish < image_size ? job.finish : image_size;
}

}  // namespace

void list_code(Job& job, TargetIndex& targets) {
  const Notation& notation = job.ca65 ? kCa65 : kListing;
  OpcodeTexts texts;  // about 35 KiB: nothing to allocate mid-listing
  for (int opcode = 0; opcode < 256; ++opcode) {
    texts[opcode] = opcode_text(job, notation, static_cast<uint8_t>(opcode));
  }
  Output* output = job.output.get();
  Place place{job.image.get(), job.start,         job.org,           job.opcode,
              job.prev_opcode, job.comments != 0, job.addresses != 0};
  emit(output, "%s", notation.prologue);
  {
    LineWriter line(output);
    write_org_line(place, notation, line, FixedText("\r\n\r\n"));
  }
  // With cuts, every instruction before `end` also ends inside the range.
  uint32_t limit = listed_end(job);
  uint32_t end = unchecked_end(job);
  if (notation.cuts_last_instruction) end = limit >= 2 ? limit - 2 : 0;
  for (; place.cursor < end;) {
    place.opcode = place.image[place.cursor];
    const OpcodeText& text = texts[place.opcode];
    list_instruction(place, output, notation, text, targets,
                     value_within(place, text.value),
                     step_table.rows[place.opcode].length);
  }
  job.cursor = place.cursor;
  InstructionClass instruction_class;
  while (instruction_at(job, job.cursor, &instruction_class) &&
         (!notation.cuts_last_instruction ||
          place.cursor + length_of(instruction_class) <= limit)) {
    place.opcode = place.image[place.cursor];
    const OpcodeText& text = texts[place.opcode];
    list_instruction(place, output, notation, text, targets,
                     value_at(place, text.value), length_of(instruction_class));
    job.cursor = place.cursor;
  }
  if (notation.cuts_last_instruction && place.cursor < limit) {
    place.opcode = place.image[place.cursor];
    list_cut_instruction(place, output, notation, texts[place.opcode], targets,
                         limit - place.cursor);
  }
  job.start = job.cursor = place.cursor;
  job.org = place.org;
  job.opcode = place.opcode;
  job.prev_opcode = place.prev_opcode;
  if (job.ca65 && job.labels) write_equates(job, targets);
}
