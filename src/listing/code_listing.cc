#include "listing/code_listing.h"

#include "job/output.h"
#include "listing/target_index.h"
#include "listing/walk.h"

namespace {

// How an instruction of a class is written.
struct ClassForm {
  const char* text;        // "%s" takes the mnemonic, the rest the operand
  const char* label_text;  // with LABEL; nullptr where labels change nothing
  const char* separator;   // opens the comment column
};

const ClassForm kForms[] = {
    {"%s", nullptr, "\t\t\t\t\t;; "},            // Implied
    {"%s", nullptr, "\t\t\t\t\t;; "},            // Return
    {"%s #$%02X", nullptr, "\t\t\t;; "},         // Immediate
    {"%s $%04X", nullptr, "\t\t\t;; "},          // ZeroPage
    {"%s $%02X,X", nullptr, "\t\t\t;; "},        // ZeroPageX
    {"%s $%04X,Y", nullptr, "\t\t\t;; "},        // ZeroPageY
    {"%s ($%02X,X)", nullptr, "\t\t\t;; "},      // IndirectX
    {"%s ($%02X),Y", nullptr, "\t\t\t;; "},      // IndirectY
    {"%s $%04X", "%s BRANCH%04X", "\t\t;; "},    // Relative
    {"%s $%04X", nullptr, "\t\t\t;; "},          // Absolute
    {"%s $%04X,X", nullptr, "\t\t\t;; "},        // AbsoluteX
    {"%s $%04X,Y", nullptr, "\t\t\t;; "},        // AbsoluteY
    {"%s $%04X", "%s SUB%04X", "\t\t\t;; "},     // Subroutine
    {"%s $%04X", "%s JUMP%04X", "\t\t;; "},      // Jump
    {"%s ($%04X)", "%s (JUMP%04X)", "\t\t;; "},  // JumpIndirect
    {"#byte $%02X", nullptr, nullptr},           // Illegal
};

const ClassForm& form_of(InstructionClass instruction_class) {
  return kForms[static_cast<int>(instruction_class)];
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

void write_org_line(const Job& job, const char* format) {
  emit(job.output.get(), format, job.org, job.cursor);
  if (job.comments) emit(job.output.get(), "\t\t\t;; ");
}

// Writes the label lines of the instruction at `org`; false when it has none.
bool write_labels(const Job& job, const TargetIndex& targets) {
  bool labelled = false;
  if (targets.is_subroutine(job.org)) {
    write_org_line(job, job.prev_opcode == 0x60 ? "\r\n#org $%04X, $%08X"
                                                : "\r\n\r\n#org $%04X, $%08X");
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

void write_instruction(const Job& job, InstructionClass instruction_class) {
  const ClassForm& form = form_of(instruction_class);
  uint32_t operand = operand_of(job, instruction_class);
  if (instruction_class == InstructionClass::Illegal) {
    emit(job.output.get(), form.text, operand);
    return;
  }
  const char* text =
      job.labels && form.label_text != nullptr ? form.label_text : form.text;
  emit(job.output.get(), text, mnemonic_of(job.opcode), operand);
}

void write_columns(const Job& job, InstructionClass instruction_class) {
  if (instruction_class == InstructionClass::Illegal) {
    if (job.addresses) {
      emit(job.output.get(), "\t\t\t;; %04X %08X\t;; Illegal Opcode", job.org,
           job.cursor);
    } else {
      emit(job.output.get(), "\t\t\t;; Illegal Opcode");
    }
    return;
  }
  if (job.comments)
    emit(job.output.get(), "%s", form_of(instruction_class).separator);
  if (job.addresses) emit(job.output.get(), "%04X %08X\t;; ", job.org, job.cursor);
  if (instruction_class == InstructionClass::Return) emit(job.output.get(), "\r\n");
}

}  // namespace

bool list_code(Job& job, const TargetIndex& targets) {
  if (!job.loaded) return false;
  job.cursor = job.start;
  write_org_line(job, "\r\n\r\n#org $%04X, $%08X");
  InstructionClass instruction_class;
  while (instruction_at(job, job.cursor, &instruction_class)) {
    job.opcode = job.image[job.cursor];
    if (!write_labels(job, targets)) emit(job.output.get(), "\r\n\t\t\t");
    write_instruction(job, instruction_class);
    write_columns(job, instruction_class);
    uint32_t length = length_of(instruction_class);
    job.start += length;
    job.cursor += length;
    job.org += length;
    job.prev_opcode = job.opcode;
  }
  return true;
}
