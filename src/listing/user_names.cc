#include "listing/user_names.h"

#include <cctype>
#include <cstring>
#include <unordered_set>

#include "image/boards.h"
#include "image/vectors.h"
#include "listing/fceux_pages.h"
#include "listing/label_names.h"
#include "listing/nes_registers.h"

namespace {

bool is_upper_hex(const std::string& text, size_t from, size_t to) {
  for (size_t i = from; i < to; ++i) {
    char c = text[i];
    if (!std::isdigit(static_cast<unsigned char>(c)) && (c < 'A' || c > 'F')) {
      return false;
    }
  }
  return to > from;
}

// The shape of a label the listing makes: SUBC01B, BRANCH03_8123, RESET.
bool is_generated_shape(const std::string& name) {
  for (const CpuVector& vector : kVectors) {
    if (name == vector.name) return true;
  }
  for (const LabelKindName& label : kLabelKindNames) {
    const char* prefix = label.name;
    size_t length = std::strlen(prefix);
    if (name.compare(0, length, prefix) != 0) continue;
    size_t bank_end = name.find('_', length);
    if (bank_end == std::string::npos) bank_end = length;
    else if (bank_end != length + 2 || !is_upper_hex(name, length, bank_end)) {
      continue;
    } else {
      ++bank_end;
    }
    if (name.size() - bank_end >= 4 && is_upper_hex(name, bank_end, name.size())) {
      return true;
    }
  }
  return false;
}

// Whether the listing itself would name the place `name`: then the user's
// name stands in for that label and nothing collides.
bool names_its_own_place(const std::string& name, const NamedSegment& holder,
                         uint32_t position) {
  uint32_t address = holder.segment.address + position;
  int bank = holder.segment.switched ? static_cast<int>(holder.segment.bank)
                                     : -1;
  if (is_generated_name(name, kAllLabels, address, bank)) return true;
  if (holder.analysis == nullptr || bank >= 0) return false;
  for (const NamedLabel& named : holder.analysis->named_labels()) {
    if (named.address == address && name == named.name) return true;
  }
  return false;
}

// The segment a symbol names a place in, and its position there; -1 when
// none holds it alone.
int place_of(const Symbol& symbol, const std::vector<NamedSegment>& segments,
             uint32_t prg_first, uint32_t image_size, uint32_t* position) {
  for (size_t i = 0; i < segments.size(); ++i) {
    const Segment& segment = segments[i].segment;
    if (segment.content != Segment::Range &&
        segment.content != Segment::PrgBank) {
      continue;
    }
    uint32_t span = segment.bytes_in(image_size);
    uint32_t at = 0;
    if (symbol.space == Symbol::Prg) {
      at = prg_first + symbol.where - segment.offset;
    } else if (symbol.space == Symbol::Address && symbol.page < 0 &&
               !segment.switched) {
      at = symbol.where - segment.address;
    } else if (symbol.space == Symbol::Address && symbol.page >= 0 &&
               segment.content == Segment::PrgBank) {
      const Segment* previous =
          i > 0 && segments[i - 1].segment.content == Segment::PrgBank
              ? &segments[i - 1].segment
              : nullptr;
      at = symbol.where - fceux_address(segment, previous, prg_first);
      if (at < span &&
          fceux_page(segment.offset + at, prg_first) != uint32_t(symbol.page)) {
        continue;
      }    } else {
      continue;
    }
    if (at < span) {
      *position = at;
      return static_cast<int>(i);
    }
  }
  return -1;
}

// Hands out each name once: a name taken gets the next free number, and
// each name's count is kept, so that many repeats cost no more than one.
class NameBook {
 public:
  std::string take(const std::string& name, bool reserved) {
    if (name.empty()) return name;
    if (!reserved && used_.insert(name).second) return name;
    int& next = next_number_[name];
    if (next < 2) next = 2;
    for (;; ++next) {
      std::string numbered = name + "_" + std::to_string(next);
      if (used_.insert(numbered).second) return numbered;
    }
  }

 private:
  std::unordered_set<std::string> used_;
  std::unordered_map<std::string, int> next_number_;
};

// One register's name, defined before the code.
void name_register(const NesRegister& reg, NameBook* book, UserNames* names) {
  std::string name = book->take(reg.name, false);
  (reg.stored ? names->stored_elsewhere : names->elsewhere)
      .emplace(reg.address, name);
  names->equates.emplace_back(reg.address, name);
}

// The registers' names, and `mapper`'s; an address the user named keeps
// the user's name for loads and stores alike.
void name_registers(int mapper, NameBook* book, UserNames* names) {
  std::unordered_set<uint32_t> users;
  for (const NesRegister& reg : kNesRegisters) {
    if (names->elsewhere.count(reg.address) != 0) users.insert(reg.address);
  }
  for (const NesRegister& reg : kNesRegisters) {
    if (users.count(reg.address) == 0) name_register(reg, book, names);
  }
  const Board* board = mapper >= 0 ? find_board(static_cast<uint32_t>(mapper))
                                   : nullptr;
  if (board == nullptr) return;
  for (const BoardRegister& reg : board->registers) {
    name_register(NesRegister{reg.address, reg.name, true, ""}, book,
                  names);
  }
}

}  // namespace

void place_user_names(const std::vector<Symbol>& symbols,
                      const std::vector<NamedSegment>& segments,
                      uint32_t prg_first, uint32_t image_size,
                      bool nes_registers, int mapper, UserNames* names) {
  names->per_segment.resize(segments.size());
  NameBook book;
  for (const Symbol& symbol : symbols) {
    uint32_t position = 0;
    int segment = place_of(symbol, segments, prg_first, image_size, &position);
    bool placeable = symbol.space == Symbol::Ram ||
                     (symbol.space == Symbol::Address && symbol.page < 0);
    if (segment < 0 && !placeable) {
      names->nowhere.emplace_back(symbol.file, symbol.line);
      continue;
    }
    bool generated = is_generated_shape(symbol.name);
    bool own = generated && segment >= 0 &&
               names_its_own_place(symbol.name, segments[segment], position);
    // A name the listing gives the place itself (a label file it exported)
    // changes nothing: the place keeps all its own labels.
    std::string name = own ? std::string()
                           : book.take(symbol.name, generated);
    if (segment >= 0) {
      Names::Entry& entry = names->per_segment[segment].own[position];
      if (entry.name.empty()) entry.name = name;
      if (entry.comment.empty()) entry.comment = symbol.comment;
      const Segment& holder = segments[segment].segment;
      if (!holder.switched && !name.empty()) {
        names->elsewhere.emplace(holder.address + position, name);
      }
    } else if (symbol.space != Symbol::Prg && !name.empty() &&
               names->elsewhere.emplace(symbol.where, name).second) {
      names->equates.emplace_back(symbol.where, name);
    }
  }
  if (nes_registers) name_registers(mapper, &book, names);
  for (Names& segment : names->per_segment) {
    segment.elsewhere = &names->elsewhere;
    segment.stored_elsewhere = &names->stored_elsewhere;
  }
}
