/*
 * Turns segment positions and CPU addresses into label text. A user name wins; otherwise the first
 * generated label kind set at the line is used. An address inside a line gets its distance from
 * the line's start appended.
 */
#include "listing/address_names.h"

#include "listing/label_names.h"

std::string line_name(const Analysis& analysis, const Names* names,
                      uint32_t position, int bank) {
  const Names::Entry* user = names != nullptr ? names->at(position) : nullptr;
  if (user != nullptr && !user->name.empty()) return user->name;
  uint8_t kinds = analysis.labels_at(position);
  for (const auto& label : kLabelKindNames) {
    if (kinds & label.kind) {
      return generated_label(label.name,
                             analysis.segment().address + position, bank);
    }
  }
  return std::string();
}

std::string address_name(const Analysis& analysis, const Names* names,
                         uint32_t address, int bank) {
  uint32_t line = 0, into = 0;
  if (!analysis.line_of(address, &line, &into)) return std::string();
  std::string name = line_name(analysis, names, line, bank);
  // For example, a line the user named TABLE that holds the address three bytes in gives into 3
  // and TABLE+3; an unnamed line stays empty.
  if (!name.empty() && into > 0) name += "+" + std::to_string(into);
  return name;
}
