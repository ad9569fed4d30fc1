// The rows of a traced listing that are not code: table entries, fills,
// text, numbers and the vectors.
#include <algorithm>
#include <cstring>
#include <string>

#include "analysis/data_shapes.h"
#include "analysis/idioms.h"
#include "listing/lister.h"

namespace {

// A printable character that the assembler takes inside quotes.
bool is_text(uint8_t byte, const Dialect& dialect) {
  return byte >= 0x20 && byte < 0x7F &&
         std::strchr(dialect.unquotable, byte) == nullptr;
}

const uint32_t kShortestFill = 16;
const uint32_t kShortestText = 4;
const uint32_t kLongestText = 32;
const uint32_t kTextMeasure = 256;  // how far text_at looks at once

}  // namespace

// Entries of one kind in a row, up to four words or eight bytes, up to a
// label, a byte that is no such entry, or one whose name is unknown.
uint32_t Lister::write_pointer_row(uint32_t position, uint32_t vectors,
                                   LineWriter& line) const {
  const AddressNote& first = analysis.note_at(position);
  const bool word = first.kind == AddressNote::Word;
  const uint32_t step = word ? 2 : 1, most = word ? 4 : 8;
  uint32_t taken = 0;
  for (uint32_t count = 0; count < most; ++count) {
    uint32_t at = position + taken;
    if (at + step > analysis.span() || !analysis.noted(at) ||
        (at < vectors && at + step > vectors) || at == vectors ||
        (count > 0 && labelled(at)) ||
        analysis.role_at(at) != Role::Data) {
      break;
    }
    const AddressNote& note = analysis.note_at(at);
    std::string name = names.entry(note, word);
    // A word is written whole, as a number where its target has no name:
    // a label may stand at its high byte.
    if (note.kind != first.kind || (name.empty() && !word)) break;
    line.text(count == 0 ? (word ? dialect.words : dialect.bytes)
                         : FixedText(", "));
    if (name.empty()) {
      line.text("$");
      line.hex(image.bytes[place.offset + taken] |
                   image.bytes[place.offset + taken + 1] << 8,
               4);
    } else {
      if (note.kind == AddressNote::LowByte) line.text("<");
      if (note.kind == AddressNote::HighByte) line.text(">");
      line.chars(name.data(), name.size());
    }
    taken += step;
  }
  return taken;
}

// "\t\t\t.word NMI, RESET, IRQ": an assembler's source has the vectors as
// words.
void Lister::list_vectors() {
  static const char* const kNames[] = {"NMI", "RESET", "IRQ"};
  LineWriter line(output);
  line.text("\r\n\t\t\t");
  line.text(dialect.vectors);
  for (uint32_t i = 0; i < analysis.vector_words(); ++i) {
    if (i > 0) line.text(", ");
    const uint8_t* word = &image.bytes[place.offset + 2 * i];
    std::string name;
    if (options.labels && place.bank < 0) {
      line.chars(kNames[i], std::strlen(kNames[i]));
    } else if (names_addresses &&
               !(name = names.anywhere(word[0] | word[1] << 8)).empty()) {
      line.chars(name.data(), name.size());
    } else {
      line.text("$");
      line.hex(word[0] | word[1] << 8, 4);
    }
  }
  if (options.comments) {
    line.text("\t\t");
    line.text(dialect.comment);
    if (place.addresses) write_address_column(place, line);
  }
}

// How many bytes from `from` one data row may take, up to `most`: the
// first always; then while `fits` holds for the byte's position and no
// label, code, vector or the span's end comes. The cheap tests first.
template <typename Fits>
uint32_t Lister::row_run(uint32_t from, uint32_t vectors, uint32_t most,
                         Fits fits) const {
  const uint32_t span = analysis.span();
  uint32_t count = 1;
  while (count < most && from + count < span && from + count != vectors &&
         analysis.role_at(from + count) != Role::Opcode &&
         fits(from + count) && !labelled(from + count) &&
         !(names_addresses && analysis.noted(from + count))) {
    ++count;
  }
  return count;
}

uint32_t Lister::fill_at(uint32_t from, uint32_t vectors, uint32_t most) const {
  const uint8_t* bytes = image.bytes + analysis.segment().offset;
  return row_run(from, vectors, most,
                 [&](uint32_t at) { return bytes[at] == bytes[from]; });
}

uint32_t Lister::text_at(uint32_t from, uint32_t vectors) const {
  const uint8_t* bytes = image.bytes + analysis.segment().offset;
  if (!is_text(bytes[from], dialect)) return 0;
  // Rows of bytes ask at every byte: a run measured from an earlier byte
  // ends where it ended, unless it was cut where the measure stopped.
  const Run& known = known_text_;
  if (!(from > known.from && from < known.end &&
        (known.end - from >= kLongestText || !known.cut))) {
    uint32_t length = row_run(from, vectors, kTextMeasure, [&](uint32_t at) {
      return is_text(bytes[at], dialect);
    });
    known_text_ = {from, from + length, length == kTextMeasure};
  }
  uint32_t length = std::min(known.end - from, kLongestText);
  return reads_as_text(bytes + from, length) ? length : 0;
}

bool Lister::is_padding(uint32_t position, uint32_t vectors,
                        uint32_t fill) const {
  // A pointer may name the start of a bank's last padding (where data
  // copied to RAM would begin).
  const bool last = position + fill == vectors ||
                    position + fill == analysis.span();
  bool padding = true;
  for (uint32_t at = position + (last ? 1 : 0);
       at < position + fill && padding; ++at) {
    padding = analysis.role_at(at) == Role::Unknown;
  }
  // A run inside what code reads through an index is its table's,
  // whatever the value, and keeps its length; one that runs on past
  // the index's reach, or up to another table, is padding.
  if (padding && !last && !indexed.empty()) {
    padding = !(indexed[position] && indexed[position + fill - 1]) ||
              (analysis.labels_at(position + fill) & kDataLabel) != 0;
  }
  return padding;
}

void Lister::write_fill(uint32_t position, uint32_t vectors, uint32_t fill,
                        LineWriter& line) const {
  line.text(dialect.fill);
  // Padding nothing read runs up to where what follows it sits; a run
  // the program reads belongs to its data and moves with it.
  if (dialect.fill_to_address && is_padding(position, vectors, fill)) {
    line.text("$");
    line.hex(place.address + fill, 4);
    line.text(" - *");
  } else {
    std::string count = std::to_string(fill);
    line.chars(count.data(), count.size());
  }
  line.text(", $");
  line.hex(image.bytes[place.offset], 2);
}

uint32_t Lister::write_text(uint32_t position, uint32_t vectors,
                            uint32_t length, LineWriter& line) const {
  const uint8_t* bytes = image.bytes + place.offset;
  line.text(dialect.text);
  line.chars(reinterpret_cast<const char*>(bytes), length);
  line.text("\"");
  if (row_run(position + length - 1, vectors, 2, [&](uint32_t at) {
        return bytes[at - position] == 0;
      }) == 2) {
    line.text(", $00");
    return length + 1;
  }
  return length;
}

uint32_t Lister::write_data_body(uint32_t position, uint32_t vectors,
                                 LineWriter& line) const {
  const uint8_t* bytes = image.bytes + place.offset;
  if (names_addresses && analysis.noted(position)) {
    uint32_t taken = write_pointer_row(position, vectors, line);
    if (taken > 0) return taken;
  }
  const bool runs = !dialect.fill.empty();
  if (runs) {
    // A run of one fill byte, so that code added before it can take its
    // room: ".res 300, $FF".
    uint32_t fill = fill_at(position, vectors, 0xFFFFFFFF);
    if (fill >= kShortestFill) {
      write_fill(position, vectors, fill, line);
      return fill;
    }
    // Characters, and the zero that ends them: ".byte \"Passed\", $00".
    uint32_t text = text_at(position, vectors);
    if (text >= kShortestText) return write_text(position, vectors, text, line);
  }
  // Up to eight numbers, up to where a fill or a text begins.
  uint32_t count = row_run(position, vectors, 8, [&](uint32_t at) {
    return !runs || (fill_at(at, vectors, kShortestFill) < kShortestFill &&
                     text_at(at, vectors) < kShortestText);
  });
  line.text(dialect.byte);
  for (uint32_t i = 0; i < count; ++i) {
    if (i > 0) line.text(", $");
    line.hex(bytes[i], 2);
  }
  return count;
}

bool Lister::write_characters(uint32_t position, uint32_t count,
                              LineWriter& line) const {
  if (count > 32 || (names_addresses && analysis.noted(position))) {
    return false;
  }
  const uint8_t* bytes = image.bytes + analysis.segment().offset + position;
  char text[40];
  size_t length = 0;
  for (uint32_t i = 0; i < count; ++i) {
    if (i > 0 && i % 4 == 0) text[length++] = ' ';
    text[length++] = bytes[i] >= 0x20 && bytes[i] < 0x7F
                         ? static_cast<char>(bytes[i])
                         : '.';
  }
  write_comment_text(text, length, line);
  return true;
}

bool Lister::write_call_warning(uint32_t position, uint32_t count,
                                bool after_text, LineWriter& line) const {
  if (!names_addresses) return false;
  const uint8_t* bytes = image.bytes + analysis.segment().offset;
  for (uint32_t at = position; at < position + count; ++at) {
    uint32_t target = 0;
    if (!looks_like_call_into(analysis, bytes, at, &target)) continue;
    if (!options.comments) {
      line.text("\t\t");
      line.text(dialect.comment);
    } else if (after_text) {
      line.text("; ");
    }
    line.text(is_call(bytes[at], InstructionSet::Documented)
                  ? "may be JSR $"
                  : "may be JMP $");
    line.hex(target, 4);
    line.text(", left as numbers");
    return true;
  }
  return false;
}

uint32_t Lister::list_data_row(uint32_t position) {
  const uint32_t span = analysis.span();
  const uint32_t vectors = analysis.vector_words() > 0
                               ? analysis.vector_position()
                               : span;
  uint32_t count = 0;
  if (position == vectors && !dialect.vectors.empty()) {
    list_vectors();
    count = 2 * analysis.vector_words();
  } else {
    LineLabels labels = labels_at(position);
    LineWriter line(output);
    if (!write_labels(place, dialect, labels, line)) line.text("\r\n\t\t\t");
    count = write_data_body(position, vectors, line);
    bool characters = false;
    if (options.comments) {
      line.text("\t\t");
      line.text(dialect.comment);
      if (place.addresses) write_address_column(place, line);
      characters = write_characters(position, count, line);
    }
    characters = write_call_warning(position, count, characters, line) ||
                 characters;
    write_user_comment(line, characters);
  }
  place.prev_opcode = 0;
  place.offset += count;
  place.address += count;
  return position + count;
}
