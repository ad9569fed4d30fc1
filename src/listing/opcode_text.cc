#include "listing/opcode_text.h"

#include <cstring>

namespace {

// A one-byte instruction shows nothing: its value is never written.
OperandValue operand_value(InstructionClass instruction_class) {
  if (instruction_class == InstructionClass::Illegal) {
    return OperandValue::Opcode;
  }
  if (instruction_class == InstructionClass::Relative) {
    return OperandValue::Target;
  }
  return OperandValue::Operand;
}

Alternate alternate_of(const Dialect& dialect, const ClassForm& form,
                       InstructionClass instruction_class) {
  if (dialect.raw_unreachable_branches &&
      instruction_class == InstructionClass::Relative) {
    return Alternate::UnreachableBranch;
  }
  return form.below_100.width != 0 ? Alternate::Below100 : Alternate::None;
}

// An undefined opcode is a data byte with a fixed comment, always written.
OpcodeText illegal_text(const Dialect& dialect) {
  OpcodeText text{};
  text.head = dialect.byte;
  text.width = 2;
  text.value = OperandValue::Opcode;
  text.columns.append("\t\t\t", 3).append(dialect.comment);
  text.note = FixedText("Illegal Opcode");
  return text;
}

// The mnemonic as the dialect writes it: "RMB0", or with the bit number
// apart "RMB 0,"; the 65C02's INC and DEC of A with what follows them.
FixedText spelled_mnemonic(const Dialect& dialect, const char* mnemonic,
                           Origin origin, Operation operation,
                           InstructionClass instruction_class) {
  FixedText spelled;
  size_t length = std::strlen(mnemonic);
  if (length == 4 && dialect.bit_number_apart) {
    spelled.append(mnemonic, 3).append(" ", 1).append(mnemonic + 3, 1);
    return spelled.append(",", 1);
  }
  spelled.append(mnemonic, length);
  if (origin == Origin::Cmos && instruction_class == InstructionClass::Implied &&
      (operation == Operation::INC || operation == Operation::DEC)) {
    spelled.append(dialect.accumulator, std::strlen(dialect.accumulator));
  }
  return spelled;
}

// Whether the dialect writes the opcode as its bytes: an assembler that
// lacks it, or spells its text as another opcode.
bool written_as_bytes(const Dialect& dialect, uint8_t opcode, Origin origin) {
  const bool assembler = dialect.raw_unreachable_branches;
  switch (origin) {
    case Origin::Unofficial:
      return (assembler && has_no_text_of_its_own(opcode)) ||
             !dialect.writes_unofficial;
    case Origin::Cmos:
      return !dialect.writes_65c02;
    case Origin::Rockwell:
      return !dialect.writes_bit_instructions;
    case Origin::CmosNop:
      return assembler;
    default:
      return false;
  }
}

// BBR0 and BBS0: after the byte, the target as a branch's, "BRANCH1234"
// or "$1234".
void add_bit_branch_target(const Dialect& dialect, bool labels,
                           OpcodeText* text) {
  const ClassForm& branch = form_of(dialect, InstructionClass::Relative);
  const bool labelled = labels && branch.labelled.width != 0;
  const Operand& target = labelled ? branch.labelled : branch.plain;
  text->after.append(target.before.bytes + 1, target.before.length - 1u);
  text->target_labelled = labelled;
  text->labelled = false;
  text->alternate = Alternate::BitBranch;
}

// The assembler's spelling of an unofficial opcode ("AXS" as "SBX").
const char* renamed(const Dialect& dialect, const char* mnemonic,
                    Origin origin) {
  for (const Rename& rename : dialect.renames) {
    if (origin == Origin::Unofficial &&
        std::strcmp(rename.from, mnemonic) == 0) {
      mnemonic = rename.to;
    }
  }
  return mnemonic;
}

}  // namespace

OpcodeText opcode_text(const Dialect& dialect, uint8_t opcode,
                       InstructionSet set, bool labels, bool comments) {
  InstructionClass instruction_class = class_of(opcode, set);
  if (instruction_class == InstructionClass::Illegal) {
    OpcodeText text = illegal_text(dialect);
    text.mnemonic = mnemonic_of(opcode, set);
    return text;
  }
  const ClassForm& form = form_of(dialect, instruction_class);
  bool labelled = labels && form.labelled.width != 0;
  const Operand& operand = labelled ? form.labelled : form.plain;
  OpcodeText text{};
  const Operation operation = operation_of(opcode, set);
  text.stores = facts_of(operation).access == Access::Write;
  const Origin origin = origin_of(opcode, set);
  text.mnemonic = renamed(dialect, mnemonic_of(opcode, set), origin);
  text.spelled =
      spelled_mnemonic(dialect, text.mnemonic, origin, operation,
                       instruction_class);
  text.labelled = labelled;
  text.head.append(text.spelled).append(operand.before);
  text.after = operand.after;
  text.width = operand.width;
  text.value = operand_value(instruction_class);
  text.alternate = alternate_of(dialect, form, instruction_class);
  if (instruction_class == InstructionClass::ZeroPageRelative) {
    add_bit_branch_target(dialect, labels, &text);
  }
  if (written_as_bytes(dialect, opcode, origin)) {
    text.alternate = Alternate::RawBytes;
    text.labelled = false;
  }
  if (comments) {
    text.columns.append(form.separator).append(dialect.comment);
  }
  // RTS and RTI end a routine: an empty line sets it off from the next.
  if (instruction_class == InstructionClass::Return) {
    text.end = FixedText("\r\n");
  }
  return text;
}

void write_raw_branch(const Instruction& instruction, const Dialect& dialect,
                      const OpcodeText& text, LineWriter& line) {
  line.text(dialect.byte);
  line.hex(instruction.opcode, 2);
  for (uint32_t i = 1; i < instruction.length; ++i) {
    line.text(", $");
    line.hex(instruction.operand >> (8 * (i - 1)) & 0xFF, 2);
  }
  line.text(dialect.raw_comment);
  line.text(text.spelled);
  line.text(" $");
  line.hex(instruction.target, 4);
}

void write_raw_instruction(const uint8_t* bytes, const Dialect& dialect,
                           const char* mnemonic, LineWriter& line,
                           uint32_t count) {
  line.text(dialect.byte);
  line.hex(bytes[0], 2);
  for (uint32_t i = 1; i < count; ++i) {
    line.text(", $");
    line.hex(bytes[i], 2);
  }
  line.text(dialect.raw_comment);
  line.chars(mnemonic, std::strlen(mnemonic));
}

void write_named_operand(const Instruction& instruction,
                         const Dialect& dialect, const OpcodeText& text,
                         const std::string& name, LineWriter& line) {
  if (instruction.instruction_class == InstructionClass::ZeroPageRelative) {
    // "BBR0 $12,name": the byte's number, the target's name.
    line.text(text.head);
    line.hex(instruction.operand & 0xFF, text.width);
    line.text(",");
    line.chars(name.data(), name.size());
    return;
  }
  // The class's plain form with the name for the number: " ($" less "$".
  const Operand& plain = form_of(dialect, instruction.instruction_class).plain;
  FixedText before;
  before.append(plain.before.bytes, plain.before.length - 1u);
  line.text(text.spelled);
  line.text(before);
  line.chars(name.data(), name.size());  // bounded by the label file reader
  line.text(plain.after);
}

void write_banked_target(const Instruction& instruction,
                         const OpcodeText& text, const std::string& name,
                         LineWriter& line) {
  line.text(text.spelled);
  if (!name.empty()) {
    line.text(" ");
    line.chars(name.data(), name.size());
    return;
  }
  line.text(" $");
  line.hex(instruction.target, 4);
  line.text("\t\t; the bank switched in here is not known");
}
