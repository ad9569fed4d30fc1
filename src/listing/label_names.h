// The names the listing gives its own labels: a kind, the bank where banks
// share their addresses, and the address ("SUBC01B", "BRANCH03_8010").
#ifndef QUARNEL_LISTING_LABEL_NAMES_H_
#define QUARNEL_LISTING_LABEL_NAMES_H_

#include <cstdint>
#include <cstdio>
#include <string>

#include "analysis/analysis.h"

struct LabelKindName {
  uint8_t kind;
  const char* name;
};

// In the order a line writes them.
inline constexpr LabelKindName kLabelKindNames[] = {
    {kSubroutineLabel, "SUB"},
    {kBranchLabel, "BRANCH"},
    {kJumpLabel, "JUMP"},
    {kDataLabel, "DATA"}};

// `prefix` (SUB, BRANCH, ...) and the address, with the bank first where
// `bank` >= 0.
inline std::string generated_label(const char* prefix, uint32_t address,
                                   int bank) {
  char text[32];
  if (bank >= 0) {
    std::snprintf(text, sizeof text, "%s%02X_%04X", prefix,
                  static_cast<unsigned>(bank), address);
  } else {
    std::snprintf(text, sizeof text, "%s%04X", prefix, address);
  }
  return text;
}

// Whether `name` is one the listing itself gives a label of `kinds` at
// `address` (as exported label files carry them back).
inline bool is_generated_name(const std::string& name, uint8_t kinds,
                              uint32_t address, int bank) {
  for (const auto& label : kLabelKindNames) {
    if ((kinds & label.kind) &&
        name == generated_label(label.name, address, bank)) {
      return true;
    }
  }
  return false;
}

#endif  // QUARNEL_LISTING_LABEL_NAMES_H_
