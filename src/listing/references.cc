#include "listing/references.h"

#include <cstdio>

#include "cpu/decode.h"
#include "listing/label_names.h"

namespace {

// What a routine that starts at `position` is called in the listing.
std::string routine_name(const Analysis& analysis, const Names* names,
                         int bank, uint32_t position) {
  const Names::Entry* user = names != nullptr ? names->at(position) : nullptr;
  if (user != nullptr && !user->name.empty()) return user->name;
  uint32_t address = analysis.segment().address + position;
  if (analysis.labels_at(position) & kSubroutineLabel) {
    return generated_label("SUB", address, bank);
  }
  for (const NamedLabel& named : analysis.named_labels()) {
    if (bank < 0 && named.address == address) return named.name;
  }
  char text[16];
  std::snprintf(text, sizeof text, "$%04X", address);
  return text;
}

// Whether a routine starts at `position`: a SUB label, a user's name (but
// the name of a generated label there, which stands for that label) or a
// vector's name.
bool starts_routine(const Analysis& analysis, const Names* names, int bank,
                    uint32_t position) {
  uint8_t kinds = analysis.labels_at(position);
  if (kinds & kSubroutineLabel) return true;
  if (names != nullptr && !names->own.empty()) {
    const Names::Entry* user = names->at(position);
    if (user != nullptr && !user->name.empty() &&
        !is_generated_name(user->name, kinds,
                           analysis.segment().address + position, bank)) {
      return true;
    }
  }
  if (analysis.named_labels().empty()) return false;
  uint32_t address = analysis.segment().address + position;
  for (const NamedLabel& named : analysis.named_labels()) {
    if (bank < 0 && named.address == address) return true;
  }
  return false;
}

// The label position an instruction refers to for the cross reference, or
// false: a JSR's routine, or data it reads or writes by address.
bool referred(const Instruction& instruction, const Analysis& analysis,
              uint32_t* position) {
  uint32_t at = instruction.target - analysis.segment().address;
  if (at >= analysis.span()) return false;
  uint8_t kinds = analysis.labels_at(at);
  bool absolute = addresses_absolute(instruction.instruction_class);
  if ((instruction.flow == Flow::Calls && (kinds & kSubroutineLabel)) ||
      (absolute && (kinds & kDataLabel))) {
    *position = at;
    return true;
  }
  return false;
}

}  // namespace

References::References(ByteView image, const Analysis& analysis,
                       const Names* names, int bank) {
  const uint32_t span = analysis.span();
  const Segment& segment = analysis.segment();
  const InstructionSet set = analysis.instruction_set();
  uint32_t routine = ~0u;  // where the current routine starts
  for (uint32_t position = 0; position < span;) {
    if (analysis.role_at(position) != Role::Opcode) {
      ++position;
      continue;
    }
    if (starts_routine(analysis, names, bank, position)) routine = position;
    // Only JSR and the absolute forms can refer; the rest is stepped over.
    InstructionClass form = class_of(image.bytes[segment.offset + position], set);
    uint32_t length = length_of(form);
    bool may_refer =
        form == InstructionClass::Subroutine || addresses_absolute(form);
    const uint32_t at = position;
    position += length;
    Instruction instruction;
    uint32_t target = 0;
    if (!may_refer ||
        !decode(image, segment.offset + at, segment.address + at, &instruction,
                set) ||
        !referred(instruction, analysis, &target)) {
      continue;
    }
    uint32_t from = routine == ~0u ? at : routine;
    Referrers& referrers = by_position_[target];
    if (referrers.last == from) continue;
    referrers.last = from;
    if (referrers.count < 2) {
      std::string name = routine == ~0u
                             ? routine_name(analysis, nullptr, -1, at)
                             : routine_name(analysis, names, bank, routine);
      if (name.size() > 64) name.resize(64);  // the column stays readable
      (referrers.count == 0 ? referrers.first : referrers.second) = name;
    }
    ++referrers.count;
  }
}

std::string References::at(uint32_t position) const {
  auto found = by_position_.find(position);
  if (found == by_position_.end()) return std::string();
  const Referrers& referrers = found->second;
  std::string text = "from " + referrers.first;
  if (referrers.count == 2) text += " and " + referrers.second;
  if (referrers.count > 2) {
    text += ", " + referrers.second + " and " +
            std::to_string(referrers.count - 2) + " more";
  }
  return text;
}
