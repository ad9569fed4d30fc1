/*
 * Turns each traced segment's analysis into one text of directives. export_hints writes a
 * commented header, then runs a HintWriter per segment over the same string. Each writer writes a
 * heading comment, then walks its span in stretches (runs of code, tables of address words, the
 * vectors, or runs of bytes of one role), then the users' names. Each stretch's writer returns
 * where the next one starts. Each line's trailing comment gives how the bytes were classed, raised
 * to what ran or was read where a per-byte log covers the whole stretch.
 */
#include "listing/hints_export.h"

#include <cstdio>

#include "image/code_data_log.h"

namespace {

class HintWriter {
 public:
  HintWriter(const HintedSegment& segment, std::string* text)
      : segment_(segment),
        analysis_(*segment.analysis),
        first_(segment.analysis->segment().address),
        text_(text) {}

  void write() {
    if (segment_.bank >= 0) {
      line("\r\n; PRG bank %X at $%04X: %s", segment_.bank, first_,
           analysis_.segment().placed);
    } else {
      line("\r\n; $%X-$%X", first_, first_ + analysis_.span() - 1);
    }
    // The loop has no increment of its own: each stretch writer returns one past its last byte,
    // always beyond `position`, so every byte lands in exactly one stretch.
    for (uint32_t position = 0; position < analysis_.span();) {
      position = write_stretch(position);
    }
    write_names();
  }

 private:
  template <typename... Values>
  void line(const char* format, Values... values) {
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, format, values...);
    *text_ += buffer;
  }

  // "3:C000" or "C000".
  std::string place(uint32_t position) const {
    char buffer[32];
    uint32_t address = first_ + position;
    if (segment_.bank >= 0) {
      std::snprintf(buffer, sizeof buffer, "%X:%04X", segment_.bank, address);
    } else {
      std::snprintf(buffer, sizeof buffer, "%04X", address);
    }
    return buffer;
  }

  void range(const char* word, uint32_t from, uint32_t to, const char* why) {
    // `to` is one past the stretch, so the printed end is its last address: from 0 to 4 with
    // `first_` $C000 gives "C000-C003".
    line("\r\n%s %s-%04X\t; %s", word, place(from).c_str(), first_ + to - 1,
         why);
  }

  bool starts_vectors(uint32_t position) const {
    return analysis_.vector_words() > 0 &&
           position == analysis_.vector_position();
  }

  bool is_code(uint32_t position) const {
    Role role = analysis_.role_at(position);
    return role == Role::Opcode || role == Role::Operand;
  }

  // A word of a table the listing names: its note, else null.
  const AddressNote* word_at(uint32_t position) const {
    if (!analysis_.noted(position)) return nullptr;
    const AddressNote& note = analysis_.note_at(position);
    // Both bytes must lie inside the span and neither may be code, so a word that straddles code
    // or the segment's end stays in a data run.
    bool whole = note.kind == AddressNote::Word &&
                 position + 1 < analysis_.span() && !is_code(position) &&
                 !is_code(position + 1);
    return whole ? &note : nullptr;
  }

  // Whether a table's word points at an instruction of this segment.
  bool points_at_code(const AddressNote& note) const {
    // An address below the segment wraps around as unsigned and fails the span test.
    uint32_t position = note.address - first_;
    return position < analysis_.span() &&
           analysis_.role_at(position) == Role::Opcode &&
           (analysis_.labels_at(position) & kJumpLabel) != 0;
  }

  // What the bytes from `position` were seen as, over `length`.
  const char* origin(uint32_t position, uint32_t length, uint8_t bit) const {
    const char* found = bit == kLoggedCode ? "traced" : "not code";
    if (segment_.seen == nullptr) return found;
    // One byte without the bit keeps the analysis's own word; only a log covering every byte of
    // the stretch raises it.
    for (uint32_t i = 0; i < length; ++i) {
      if (!(segment_.seen[position + i] & bit)) return found;
    }
    return bit == kLoggedCode ? "ran" : "read as data";
  }

  uint32_t write_stretch(uint32_t position) {
    uint32_t end = position;
    if (is_code(position)) {
      while (end < analysis_.span() && is_code(end)) ++end;
      range("code", position, end,
            origin(position, end - position, kLoggedCode));
      return end;
    }
    if (const AddressNote* word = word_at(position)) {
      return write_table(position, *word);
    }
    const bool vectors = starts_vectors(position);
    // The vectors end at their own last word, so they always form a stretch of their own.
    const uint32_t stop = vectors ? position + 2 * analysis_.vector_words()
                                  : analysis_.span();
    const Role role = analysis_.role_at(position);
    // After the first byte, a run also breaks where a table word or the vectors begin, so those
    // start the next call's stretch.
    while (end < stop && analysis_.role_at(end) == role &&
           (end == position ||
            (word_at(end) == nullptr && !starts_vectors(end)))) {
      ++end;
    }
    if (role == Role::Unknown) {
      // Nothing says what they are: the user may.
      line("\r\n; %s-%04X not reached", place(position).c_str(),
           first_ + end - 1);
    } else {
      range("data", position, end,
            vectors ? "the vectors"
                    : origin(position, end - position, kLoggedData));
    }
    return end;
  }

  // Words in a row that point alike (all at code, or all at data), each
  // less the same.
  uint32_t write_table(uint32_t position, const AddressNote& first) {
    const bool leads = points_at_code(first);
    // A table the tracer followed carries a label at its start.
    const bool code = leads && (analysis_.labels_at(position) & kDataLabel);
    uint32_t end = position + 2;  // the first word, whole (word_at)
    // Each further word must fit inside the span and share the first word's `minus` and whether it
    // points at code; the first that doesn't ends the table.
    while (end + 1 < analysis_.span()) {
      const AddressNote* word = word_at(end);
      if (word == nullptr || word->minus != first.minus ||
          points_at_code(*word) != leads) {
        break;
      }
      end += 2;
    }
    // Three words at $8000 that point at code, each less 1, with a data label at $8000, give "rts
    // 8000-8005".
    const char* word = !code ? "words" : first.minus == 1 ? "rts" : "jumps";
    range(word, position, end, code ? "a table of code addresses"
                                    : "a table of addresses");
    return end;
  }

  void write_names() {
    if (segment_.names == nullptr) return;
    for (uint32_t position = 0; position < analysis_.span(); ++position) {
      const Names::Entry* user = segment_.names->at(position);
      if (user == nullptr) continue;
      // A named entry writes a label line with its comment after it; a comment alone writes a
      // comment line; an entry with neither writes nothing.
      if (!user->name.empty()) {
        *text_ += "\r\nlabel " + place(position) + " " + user->name;
        if (!user->comment.empty()) *text_ += " ; " + user->comment;
      } else if (!user->comment.empty()) {
        *text_ += "\r\ncomment " + place(position) + " " + user->comment;
      }
    }
  }

  const HintedSegment& segment_;
  const Analysis& analysis_;
  uint32_t first_;
  std::string* text_;
};

}  // namespace

std::string export_hints(const std::vector<HintedSegment>& segments) {
  std::string text = "; what the analysis decided: edit a line, then list "
                     "again with HINTS";
  for (const HintedSegment& segment : segments) {
    // Every writer appends to the same string, so segments appear in the order given.
    HintWriter(segment, &text).write();
  }
  text += "\r\n";
  return text;
}
