/*
 * Turns addresses into operand names by layering lookups: own asks address_name with the segment's
 * bank, anywhere falls back to a fixed bank's name from the banked table, and banked follows the
 * analysis note at a position into a switched bank. immediate, read and entry combine these, and
 * pointed_name adds the minus offset and brackets.
 */
#include "listing/operand_names.h"

#include "listing/address_names.h"

std::string OperandNames::own(uint32_t address) const {
  return address_name(analysis_, names_, address, bank_);
}

std::string OperandNames::anywhere(uint32_t address) const {
  std::string name = own(address);
  if (name.empty() && banked_ != nullptr) banked_->fixed_name(address, &name);
  return name;
}

BankedNames::Found OperandNames::banked(uint32_t position,
                                        std::string* name) const {
  // With no banked table or no note at this position, no switch applies.
  if (banked_ == nullptr || !analysis_.noted(position)) {
    return BankedNames::NotSwitched;
  }
  const AddressNote& note = analysis_.note_at(position);
  if (note.kind != AddressNote::Banked) return BankedNames::NotSwitched;
  return banked_->find(note.address, note.bank, name);
}

std::string OperandNames::immediate(const AddressNote& note) const {
  std::string name = anywhere(note.address);
  // A bank-carrying note (bank >= 0) tries that bank's window; any result but Named is cleared.
  if (name.empty() && note.bank >= 0 && banked_ != nullptr &&
      banked_->find(note.address, note.bank, &name) != BankedNames::Named) {
    name.clear();
  }
  if (name.empty()) return name;
  // A low-byte note gives "#<", any other "#>"; DATA8123 with minus 2 gives "#>(DATA8123-2)".
  return (note.kind == AddressNote::LowImmediate ? "#<" : "#>") +
         pointed_name(name, note.minus, true);
}

std::string OperandNames::read(uint32_t position, uint32_t address) const {
  std::string name = own(address);
  // Another bank's bytes, in the bank a run saw read, or a fixed bank's.
  if (name.empty() && banked(position, &name) != BankedNames::Named) {
    name = anywhere(address);
  }
  return name;
}

std::string OperandNames::entry(const AddressNote& note, bool word) const {
  std::string name = anywhere(note.address);
  if (name.empty()) return name;
  // A whole word is not behind "<" or ">", so it is left unbracketed.
  if (note.kind != AddressNote::Offset) {
    return pointed_name(name, note.minus, !word);
  }
  // A string's offset from its table's start: "DATAAA62-DATAAA55".
  std::string base = own(note.base);
  // Both names are needed; without the base's name the entry stays a number.
  return base.empty() ? std::string() : name + "-" + base;
}

const std::string* OperandNames::user_name(const Instruction& instruction,
                                           bool before_code,
                                           bool stores) const {
  InstructionClass instruction_class = instruction.instruction_class;
  // A branch names its target, any other instruction its operand bytes.
  uint32_t address = instruction.flow == Flow::Branches
                         ? instruction.target
                         : instruction.operand;
  switch (instruction_class) {
    case InstructionClass::Implied:
    case InstructionClass::Return:
    case InstructionClass::Immediate:
    case InstructionClass::Illegal:
      return nullptr;
    case InstructionClass::Absolute:
    case InstructionClass::AbsoluteX:
    case InstructionClass::AbsoluteY:
      if (address < 0x100) return nullptr;  // its form needs the number
      break;
    default:
      break;
  }
  // The assembler sizes a zero-page operand by its value, known only for
  // names defined before the code.
  bool zero_page = length_of(instruction_class) == 2 &&
                   instruction_class != InstructionClass::Relative;
  return names_->for_address(address, analysis_.segment().address,
                             analysis_.span(), zero_page && before_code,
                             stores);
}

std::string pointed_name(const std::string& name, uint8_t minus,
                         bool bracket) {
  std::string value =
      minus == 0 ? name : name + "-" + std::to_string(minus);
  // Any "+" or "-" counts, including one inside the name itself.
  bool expression = value.find_first_of("+-") != std::string::npos;
  return bracket && expression ? "(" + value + ")" : value;
}
