#include "listing/equates.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>

#include "listing/address_names.h"
#include "listing/label_names.h"

namespace {

// Where the listing defines a label itself: at an instruction, or on the
// data row a traced listing starts there. The vectors' words define none.
bool defined_in_listing(const Analysis& analysis, uint32_t position) {
  if (position >= analysis.span()) return false;
  if (analysis.vector_words() > 0 &&
      position - analysis.vector_position() < 2 * analysis.vector_words()) {
    return false;
  }
  Role role = analysis.role_at(position);
  // A table's word, written whole, holds no line at its high byte.
  if (analysis.addresses_named() && position > 0 &&
      analysis.noted(position - 1) &&
      analysis.note_at(position - 1).kind == AddressNote::Word) {
    return false;
  }
  return role == Role::Opcode || (analysis.traced() && role != Role::Operand);
}

void write_labels(Output* output, const Dialect& dialect, uint32_t address,
                  uint8_t kinds, int bank) {
  for (const auto& label : kLabelKindNames) {
    if (!(kinds & label.kind)) continue;
    if (bank < 0) {
      emit(output, dialect.equate, label.name, address, address);
    } else {
      char name[16];
      std::snprintf(name, sizeof name, "%s%02X_", label.name,
                    static_cast<unsigned>(bank));
      emit(output, dialect.equate, name, address, address);
    }
  }
}

// Names of the vectors' targets no segment defines, once each.
void write_named(Output* output, const Dialect& dialect,
                 const std::vector<ListedSegment>& segments) {
  std::set<std::string> written;
  for (const ListedSegment& segment : segments) {
    // A name is written only by the segment whose vectors give it, and
    // only where that segment's addresses are its own.
    if (segment.bank >= 0) continue;
    const Analysis& analysis = *segment.analysis;
    for (const NamedLabel& named : analysis.named_labels()) {
      uint32_t position = named.address - analysis.segment().address;
      if (!defined_in_listing(analysis, position) &&
          written.insert(named.name).second) {
        emit(output, dialect.named_equate, named.name, named.address);
      }
    }
  }
}

// Every segment's outside labels, sorted by address and kind, once each.
std::vector<uint64_t> outside_labels(
    const std::vector<ListedSegment>& segments) {
  std::vector<uint64_t> outside;
  for (const ListedSegment& segment : segments) {
    const std::vector<uint64_t>& own = segment.analysis->outside_labels();
    outside.insert(outside.end(), own.begin(), own.end());
  }
  std::sort(outside.begin(), outside.end());
  outside.erase(std::unique(outside.begin(), outside.end()), outside.end());
  return outside;
}

// A label inside an instruction as its line's name and the distance
// ("JUMP8125 = SUB8123+2"), so that it moves with the code; false where
// the line has no name.
bool write_relative(Output* output, const ListedSegment& segment,
                    uint32_t position) {
  const Analysis& analysis = *segment.analysis;
  uint8_t kinds = analysis.labels_at(position);
  const Names::Entry* user =
      segment.names != nullptr ? segment.names->at(position) : nullptr;
  bool named = user != nullptr && !user->name.empty();
  if (kinds == 0 && !named) return true;  // nothing to define
  uint32_t address = analysis.segment().address + position;
  std::string line =
      address_name(analysis, segment.names, address, segment.bank);
  if (line.empty() || line.find('+') == std::string::npos) return false;
  if (named) {
    emit(output, "\r\n%s = %s", user->name.c_str(), line.c_str());
    return true;
  }
  for (const auto& label : kLabelKindNames) {
    if (kinds & label.kind) {
      emit(output, "\r\n%s = %s",
           generated_label(label.name, address, segment.bank).c_str(),
           line.c_str());
    }
  }
  return true;
}

// Labels inside a segment at which no line of the listing starts; a
// user's name there stands in for the generated ones.
void write_inside(Output* output, const Dialect& dialect,
                  const ListedSegment& segment) {
  const Analysis& analysis = *segment.analysis;
  uint32_t first = analysis.segment().address;
  const bool relative = dialect.names_addresses && analysis.addresses_named();
  for (uint32_t position = 0; position < analysis.span(); ++position) {
    if (defined_in_listing(analysis, position)) continue;
    if (relative && write_relative(output, segment, position)) continue;
    const Names::Entry* user =
        segment.names != nullptr ? segment.names->at(position) : nullptr;
    if (user != nullptr && !user->name.empty()) {
      emit(output, dialect.named_equate, user->name.c_str(), first + position);
      continue;
    }
    uint8_t kinds = analysis.labels_at(position);
    if (kinds != 0) {
      write_labels(output, dialect, first + position, kinds, segment.bank);
    }
  }
}

// Whether every operand that points at `address` takes a user's name, so
// that no generated label there is ever written.
bool named_by_user(const Names* names, uint32_t address) {
  if (names == nullptr || names->elsewhere == nullptr) return false;
  bool stores_otherwise = names->stored_elsewhere != nullptr &&
                          names->stored_elsewhere->count(address) != 0;
  return !stores_otherwise && names->elsewhere->count(address) != 0;
}

void write_outside(Output* output, const Dialect& dialect, const Names* names,
                   std::vector<uint64_t>::const_iterator from,
                   std::vector<uint64_t>::const_iterator to) {
  for (auto label = from; label != to; ++label) {
    uint32_t address = static_cast<uint32_t>(*label >> 8);
    if (named_by_user(names, address)) continue;
    write_labels(output, dialect, address, static_cast<uint8_t>(*label & 0xFF),
                 -1);
  }
}

}  // namespace

void write_equates(Output* output, const std::vector<ListedSegment>& segments,
                   const Dialect& dialect) {
  std::vector<uint64_t> outside = outside_labels(segments);
  uint32_t first =
      segments.empty() ? 0 : segments.front().analysis->segment().address;
  auto above = std::lower_bound(outside.begin(), outside.end(),
                                uint64_t{first} << 8);
  const Names* names = nullptr;  // every segment shares the outside names
  for (const ListedSegment& segment : segments) {
    if (segment.names != nullptr) names = segment.names;
  }
  emit(output, "\r\n");
  write_named(output, dialect, segments);
  write_outside(output, dialect, names, outside.begin(), above);
  for (const ListedSegment& segment : segments) {
    write_inside(output, dialect, segment);
  }
  write_outside(output, dialect, names, above, outside.end());
}
