#include "listing/equates.h"

#include <algorithm>

namespace {

const struct {
  uint8_t kind;
  const char* name;
} kLabelNames[] = {
    {kSubroutineLabel, "SUB"},
    {kBranchLabel, "BRANCH"},
    {kJumpLabel, "JUMP"},
    {kDataLabel, "DATA"}};

void write_labels(Output* output, const Dialect& dialect, uint32_t address,
                  uint8_t kinds) {
  for (const auto& label : kLabelNames) {
    if (kinds & label.kind) emit(output, dialect.equate, label.name, address, address);
  }
}

// Outside labels are sorted by address, then kind.
void write_outside(Output* output, const Dialect& dialect,
                   std::vector<uint64_t>::const_iterator from,
                   std::vector<uint64_t>::const_iterator to) {
  for (auto label = from; label != to; ++label) {
    write_labels(output, dialect, static_cast<uint32_t>(*label >> 8),
                 static_cast<uint8_t>(*label & 0xFF));
  }
}

// Where the listing defines a label itself: at an instruction, or on the
// data row a traced listing starts there.
bool defined_in_listing(const Analysis& analysis, uint32_t position) {
  if (position >= analysis.span()) return false;
  Role role = analysis.role_at(position);
  return role == Role::Opcode || (analysis.traced() && role != Role::Operand);
}

void write_named(Output* output, const Dialect& dialect,
                 const Analysis& analysis) {
  for (const NamedLabel& named : analysis.named_labels()) {
    uint32_t position = named.address - analysis.segment().address;
    if (!defined_in_listing(analysis, position)) {
      emit(output, dialect.named_equate, named.name, named.address);
    }
  }
}

}  // namespace

void write_equates(Output* output, const Analysis& analysis,
                   const Dialect& dialect) {
  const std::vector<uint64_t>& outside = analysis.outside_labels();
  uint32_t first = analysis.segment().address;
  auto above = std::lower_bound(outside.begin(), outside.end(),
                                uint64_t{first} << 8);
  emit(output, "\r\n");
  write_named(output, dialect, analysis);
  write_outside(output, dialect, outside.begin(), above);
  for (uint32_t position = 0; position < analysis.span(); ++position) {
    uint8_t kinds = analysis.labels_at(position);
    if (kinds != 0 && !defined_in_listing(analysis, position)) {
      write_labels(output, dialect, first + position, kinds);
    }
  }
  write_outside(output, dialect, above, outside.end());
}
