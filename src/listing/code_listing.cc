#include "listing/code_listing.h"

#include "base/output.h"
#include "listing/equates.h"
#include "listing/walk.h"

namespace {

// How an instruction of a class is written.
struct ClassForm {
  const char* text;        // "%s" takes the mnemonic, the rest the operand
  const char* label_text;  // with LABEL; nullptr where labels change nothing
  const char* short_text;  // for a word operand below $100, or nullptr
  const char* separator;   // the tabs before the comment column
};

// Everything the two notations write differently.
struct Notation {
  const char* prologue;
  const char* org_line;            // address and file offset
  const char* org_line_after_rts;  // RTS has left one empty line already
  const char* org_comment;         // after an org line with COMMENT
  const char* comment;             // opens a comment column
  const char* illegal_comment;     // after "comment"; may take the address
  const char* illegal_address_comment;
  // A branch whose target ca65 cannot reach, as its raw bytes.
  const char* unreachable_branch;
  ClassForm forms[kInstructionClassCount];
};

// The notation of the listing. Zero page is written with four digits like
// absolute, but zero page,X with two: the reader sees the operand's value,
// not the encoding. RTS and RTI leave an empty line behind them.
constexpr Notation kListing = {
    "",
    "\r\n\r\n#org $%04X, $%08X",
    "\r\n#org $%04X, $%08X",
    "\t\t\t;; ",
    ";; ",
    "\t\t\t;; Illegal Opcode",
    "\t\t\t;; %04X %08X\t;; Illegal Opcode",
    nullptr,
    {
        {"%s", nullptr, nullptr, "\t\t\t\t\t"},                // Implied
        {"%s", nullptr, nullptr, "\t\t\t\t\t"},                // Return
        {"%s #$%02X", nullptr, nullptr, "\t\t\t"},             // Immediate
        {"%s $%04X", nullptr, nullptr, "\t\t\t"},              // ZeroPage
        {"%s $%02X,X", nullptr, nullptr, "\t\t\t"},            // ZeroPageX
        {"%s $%04X,Y", nullptr, nullptr, "\t\t\t"},            // ZeroPageY
        {"%s ($%02X,X)", nullptr, nullptr, "\t\t\t"},          // IndirectX
        {"%s ($%02X),Y", nullptr, nullptr, "\t\t\t"},          // IndirectY
        {"%s $%04X", "%s BRANCH%04X", nullptr, "\t\t"},        // Relative
        {"%s $%04X", nullptr, nullptr, "\t\t\t"},              // Absolute
        {"%s $%04X,X", nullptr, nullptr, "\t\t\t"},            // AbsoluteX
        {"%s $%04X,Y", nullptr, nullptr, "\t\t\t"},            // AbsoluteY
        {"%s $%04X", "%s SUB%04X", nullptr, "\t\t\t"},         // Subroutine
        {"%s $%04X", "%s JUMP%04X", nullptr, "\t\t"},          // Jump
        {"%s ($%04X)", "%s (JUMP%04X)", nullptr, "\t\t"},      // JumpIndirect
        {"#byte $%02X", nullptr, nullptr, nullptr},            // Illegal
    },
};

// ca65 source: every operand spelled so that ca65 picks the listed
// encoding (zero page in two digits, absolute below $100 forced with a:).
constexpr Notation kCa65 = {
    ".setcpu \"6502\"\r\n",
    "\r\n\r\n.org $%04X\t\t\t; file offset $%08X",
    "\r\n.org $%04X\t\t\t; file offset $%08X",
    "",
    "; ",
    "\t\t\t; Illegal Opcode",
    "\t\t\t; %04X %08X\t;; Illegal Opcode",
    ".byte $%02X, $%02X\t\t; %s $%04X",
    {
        {"%s", nullptr, nullptr, "\t\t\t\t\t"},                // Implied
        {"%s", nullptr, nullptr, "\t\t\t\t\t"},                // Return
        {"%s #$%02X", nullptr, nullptr, "\t\t\t"},             // Immediate
        {"%s $%02X", nullptr, nullptr, "\t\t\t"},              // ZeroPage
        {"%s $%02X,X", nullptr, nullptr, "\t\t\t"},            // ZeroPageX
        {"%s $%02X,Y", nullptr, nullptr, "\t\t\t"},            // ZeroPageY
        {"%s ($%02X,X)", nullptr, nullptr, "\t\t\t"},          // IndirectX
        {"%s ($%02X),Y", nullptr, nullptr, "\t\t\t"},          // IndirectY
        {"%s $%04X", "%s BRANCH%04X", nullptr, "\t\t"},        // Relative
        {"%s $%04X", nullptr, "%s a:$%04X", "\t\t\t"},         // Absolute
        {"%s $%04X,X", nullptr, "%s a:$%04X,X", "\t\t\t"},     // AbsoluteX
        {"%s $%04X,Y", nullptr, "%s a:$%04X,Y", "\t\t\t"},     // AbsoluteY
        {"%s $%04X", "%s SUB%04X", nullptr, "\t\t\t"},         // Subroutine
        {"%s $%04X", "%s JUMP%04X", nullptr, "\t\t"},          // Jump
        {"%s ($%04X)", "%s (JUMP%04X)", nullptr, "\t\t"},      // JumpIndirect
        {".byte $%02X", nullptr, nullptr, nullptr},            // Illegal
    },
};

static_assert(kListing.forms[kInstructionClassCount - 1].text != nullptr &&
                  kCa65.forms[kInstructionClassCount - 1].text != nullptr,
              "a form for every instruction class");

const ClassForm& form_of(const Notation& notation,
                         InstructionClass instruction_class) {
  return notation.forms[static_cast<int>(instruction_class)];
}

// The value the instruction text shows after the mnemonic.
uint32_t operand_of(const Job& job, InstructionClass instruction_class) {
  const uint8_t* bytes = &job.image[job.cursor];
  switch (length_of(instruction_class)) {
    case 1:
      return bytes[0];
    case 2:
      return instruction_class == InstructionClass::Relative
                 ? branch_target(job.org, bytes[1])
                 : bytes[1];
    default:
      return word_at(job, job.cursor);
  }
}

void write_org_line(const Job& job, const Notation& notation,
                    const char* format) {
  emit(job.output.get(), format, job.org, job.cursor);
  if (job.comments) emit(job.output.get(), "%s", notation.org_comment);
}

// Writes the label lines of the instruction at `org`; false when it has none.
bool write_labels(const Job& job, const Notation& notation,
                  const TargetIndex& targets) {
  bool labelled = false;
  if (targets.is_subroutine(job.org)) {
    // After RTS one empty line stands already; after RTI two do.
    write_org_line(job, notation,
                   returns_from_subroutine(job.prev_opcode)
                       ? notation.org_line_after_rts
                       : notation.org_line);
    emit(job.output.get(), "\r\nSUB%04X:\t", job.org);
    labelled = true;
  }
  if (targets.is_branch(job.org)) {
    emit(job.output.get(), "\r\nBRANCH%04X:\t", job.org);
    labelled = true;
  }
  if (targets.is_jump(job.org)) {
    emit(job.output.get(), "\r\nJUMP%04X:\t", job.org);
    labelled = true;
  }
  return labelled;
}

void write_instruction(const Job& job, const Notation& notation,
                       InstructionClass instruction_class) {
  const ClassForm& form = form_of(notation, instruction_class);
  uint32_t operand = operand_of(job, instruction_class);
  const char* mnemonic = mnemonic_of(job.opcode);
  if (instruction_class == InstructionClass::Illegal) {
    emit(job.output.get(), form.text, operand);
  } else if (instruction_class == InstructionClass::Relative &&
             notation.unreachable_branch != nullptr &&
             operand > kLastCa65Address) {
    emit(job.output.get(), notation.unreachable_branch, job.opcode,
         job.image[job.cursor + 1], mnemonic, operand);
  } else if (job.labels && form.label_text != nullptr) {
    emit(job.output.get(), form.label_text, mnemonic, operand);
  } else if (form.short_text != nullptr && operand < 0x100) {
    emit(job.output.get(), form.short_text, mnemonic, operand);
  } else {
    emit(job.output.get(), form.text, mnemonic, operand);
  }
}

void write_columns(const Job& job, const Notation& notation,
                   InstructionClass instruction_class) {
  if (instruction_class == InstructionClass::Illegal) {
    emit(job.output.get(),
         job.addresses ? notation.illegal_address_comment
                       : notation.illegal_comment,
         job.org, job.cursor);
    return;
  }
  if (job.comments) {
    emit(job.output.get(), "%s%s",
         form_of(notation, instruction_class).separator, notation.comment);
  }
  if (job.addresses) {
    emit(job.output.get(), "%04X %08X\t;; ", job.org, job.cursor);
  }
  if (instruction_class == InstructionClass::Return) {
    emit(job.output.get(), "\r\n");
  }
}

}  // namespace

bool list_code(Job& job, TargetIndex& targets) {
  if (!job.loaded) return false;
  const Notation& notation = job.ca65 ? kCa65 : kListing;
  emit(job.output.get(), "%s", notation.prologue);
  job.cursor = job.start;
  write_org_line(job, notation, notation.org_line);
  InstructionClass instruction_class;
  while (instruction_at(job, job.cursor, &instruction_class)) {
    job.opcode = job.image[job.cursor];
    targets.mark_start(job.org);
    if (!write_labels(job, notation, targets)) {
      emit(job.output.get(), "\r\n\t\t\t");
    }
    write_instruction(job, notation, instruction_class);
    write_columns(job, notation, instruction_class);
    uint32_t length = length_of(instruction_class);
    job.start += length;
    job.cursor += length;
    job.org += length;
    job.prev_opcode = job.opcode;
  }
  if (job.ca65 && job.labels) write_equates(job, targets);
  return true;
}
