#include "listing/code_listing.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "analysis/data_shapes.h"
#include "analysis/idioms.h"
#include "listing/address_names.h"
#include "listing/opcode_text.h"
#include "listing/references.h"

namespace {

// Where the listing stands. Locals, not fields of a shared record: the
// typed appends write through a char pointer that could alias anything
// in memory, and locals keep the compiler from reloading after each one.
struct Place {
  const uint8_t* image;
  uint32_t offset;   // of the instruction
  uint32_t address;  // of the instruction
  uint8_t prev_opcode;
  bool comments;
  bool addresses;
  int bank;  // names labels of the segment's own addresses, or -1
};

// RTS: its empty line stands before a SUB header that follows it, which
// is then written with one line end, not two. Only RTS: after RTI the
// header keeps both, leaving two empty lines.
bool shortens_sub_header(uint8_t opcode) {
  return operation_of(opcode, InstructionSet::Documented) == Operation::RTS;
}

// A label's name after its kind: "8123", or "03_8123" in a bank whose
// addresses other banks share.
void write_label_name(LineWriter& line, uint32_t address, int bank) {
  if (bank >= 0) {
    line.hex(static_cast<uint32_t>(bank), 2);
    line.text("_");
  }
  line.hex(address, 4);
}

// "\r\n\r\n#org $C000, $00000010", one line end fewer after RTS.
void write_org_line(const Place& place, const Dialect& dialect,
                    LineWriter& line, const FixedText& line_ends) {
  line.text(line_ends);
  line.text(dialect.org);
  line.hex(place.address, 4);
  line.text(dialect.org_offset);
  line.hex(place.offset, 8);
  if (place.comments) line.text(dialect.org_comment);
}

void write_label(LineWriter& line, const FixedText& name, uint32_t address,
                 int bank) {
  line.text(name);
  write_label_name(line, address, bank);
  line.text(":\t");
}

// The labels of one line: kinds, a user's name and the names of vectors'
// targets (all three may meet at one place).
struct LineLabels {
  static constexpr int kMostNames = 4;
  uint8_t kinds = 0;
  const char* names[kMostNames] = {};
  int name_count = 0;
  bool generated = true;  // false where a user's name stands in for them
};

// Writes the label lines of the line at the place; false when it has none.
bool write_labels(const Place& place, const Dialect& dialect,
                  const LineLabels& labels, LineWriter& line) {
  uint8_t kinds = labels.kinds;
  if (kinds == 0 && labels.name_count == 0) return false;
  if (kinds & kSubroutineLabel) {
    bool after_return = shortens_sub_header(place.prev_opcode);
    if (dialect.org_at_subroutines) {
      write_org_line(place, dialect, line,
                     after_return ? FixedText("\r\n") : FixedText("\r\n\r\n"));
    } else if (!after_return) {
      line.text("\r\n");  // the same empty line before the label
    }
  }
  for (int i = 0; i < labels.name_count; ++i) {
    line.text("\r\n");
    line.chars(labels.names[i], std::strlen(labels.names[i]));
    line.text(":\t");
  }
  if (!labels.generated) return true;
  const int bank = place.bank;
  if (kinds & kSubroutineLabel) {
    write_label(line, FixedText("\r\nSUB"), place.address, bank);
  }
  if (kinds & kBranchLabel) {
    write_label(line, FixedText("\r\nBRANCH"), place.address, bank);
  }
  if (kinds & kJumpLabel) {
    write_label(line, FixedText("\r\nJUMP"), place.address, bank);
  }
  if (kinds & kDataLabel) {
    write_label(line, FixedText("\r\nDATA"), place.address, bank);
  }
  return true;
}

__attribute__((always_inline)) inline void write_address_column(
    const Place& place, LineWriter& line) {
  line.hex(place.address, 4);
  line.text(" ");
  line.hex(place.offset, 8);
  line.text("\t;; ");
}

// One line (and its labels) for the instruction at the place, then a step
// past its `length` bytes. `write_body` writes what stands after the
// labels' tab.
// What one listing works with, and where it stands.
struct Lister {
  Output* output;
  ByteView image;
  const Analysis& analysis;
  const Dialect& dialect;
  const ListingOptions& options;
  const OpcodeTexts& texts;
  Place place;
  bool plain;  // no labels, names or banks: the fast path

  const References* references;  // with LABEL and COMMENT, else null
  // Names wherever the bytes hold an address into the segment.
  bool names_addresses;
  // Bytes code reads through an index (read_through_index), or empty.
  std::vector<bool> indexed = {};
  // The last run of characters text_at measured; `cut` where it may go on.
  struct Run {
    uint32_t from, end;
    bool cut;
  };
  mutable Run known_text_ = {0, 0, false};

  // The name of `address` inside the segment, or empty.
  std::string name_of(uint32_t address) const {
    return address_name(analysis, options.names, address, place.bank);
  }
  // The same, else in a fixed bank that another part lists.
  std::string name_anywhere(uint32_t address) const {
    std::string name = name_of(address);
    if (name.empty() && options.banked != nullptr) {
      options.banked->fixed_name(address, &name);
    }
    return name;
  }
  // "#<NAME" and "NAME,X" where an operand holds an address; false where
  // the instruction is written as usual.
  bool write_address_operand(const Instruction& instruction,
                             const OpcodeText& text, LineWriter& line) const;
  // A switched bank's vector: its own label there, or a fixed bank's.
  bool vector_name(uint32_t address, std::string* name) const {
    *name = name_of(address);
    if (!name->empty()) return true;
    return options.banked != nullptr && options.banked->fixed_name(address, name);
  }
  // Where the JSR, JMP or read at `position` goes in a window that banks
  // share: Named with its name there, Unknown, or NotSwitched.
  BankedNames::Found banked_target(uint32_t position, std::string* name) const {
    if (options.banked == nullptr || !analysis.noted(position)) {
      return BankedNames::NotSwitched;
    }
    const AddressNote& note = analysis.note_at(position);
    if (note.kind != AddressNote::Banked) return BankedNames::NotSwitched;
    return options.banked->find(note.address, note.bank, name);
  }
  // "JSR SUB03_8123" with `name`, the label in the bank the code selected;
  // the number, and a comment that says so, where it has none.
  void write_banked_target(const Instruction& instruction,
                           const OpcodeText& text, const std::string& name,
                           LineWriter& line) const;
  // ".word NAME, NAME-1" or ".byte <NAME": a row of table entries from
  // `position`; returns the bytes it took, 0 where none can be named.
  uint32_t write_pointer_row(uint32_t position, uint32_t vectors,
                             LineWriter& line) const;

  LineLabels labels_at(uint32_t position) const;
  // In a listing that names addresses, a row of bytes nothing reached that
  // look like a JSR or JMP into the segment says so in its comment:
  // "may be JSR $C123, left as numbers". True when it wrote.
  bool write_call_warning(uint32_t position, uint32_t count, bool after_text,
                          LineWriter& line) const {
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
      line.text(class_of(bytes[at]) == InstructionClass::Subroutine
                    ? "may be JSR $"
                    : "may be JMP $");
      line.hex(target, 4);
      line.text(", left as numbers");
      return true;
    }
    return false;
  }
  // Who refers to the line's label, then a user's comment for the line at
  // the place, in the comment column; `after_text`: the column is open
  // and holds text already.
  void write_user_comment(LineWriter& line, bool after_text = false) const {
    uint32_t position = place.offset - analysis.segment().offset;
    bool referred = write_references(position, line, after_text);
    referred = referred || after_text;
    if (options.names == nullptr) return;
    const Names::Entry* user = options.names->at(position);
    if (user == nullptr || user->comment.empty()) return;
    if (!options.comments && !after_text) {
      line.text("\t\t");
      line.text(dialect.comment);
    }
    if (referred) line.text("; ");
    write_comment_text(user->comment.data(),
                       user->comment.size() < 200 ? user->comment.size() : 200,
                       line);
  }
  // Text in the comment column, with what the assembler would read as
  // more than a comment written as ".".
  void write_comment_text(const char* text, size_t length,
                          LineWriter& line) const {
    if (dialect.comment_unsafe[0] == '\0') {
      line.chars(text, length);
      return;
    }
    char safe[200];
    for (size_t i = 0; i < length; ++i) {
      safe[i] = std::strchr(dialect.comment_unsafe, text[i]) != nullptr
                    ? '.'
                    : text[i];
    }
    line.chars(safe, length);
  }
  // "from SUBC01B, SUBC031 and 18 more"; false when nothing refers here.
  bool write_references(uint32_t position, LineWriter& line,
                        bool after_text = false) const {
    if (references == nullptr ||
        !(analysis.labels_at(position) & (kSubroutineLabel | kDataLabel))) {
      return false;
    }
    std::string text = references->at(position);
    if (after_text && !text.empty()) line.text("; ");
    line.chars(text.data(), text.size());
    return !text.empty();
  }
  // "..Pa ssed": the row's bytes as characters, in fours, a dot for each
  // that is not printable; for rows of up to 32 bytes that are not table
  // entries. False where it writes nothing.
  bool write_characters(uint32_t position, uint32_t count,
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
  // The user's name an operand points at, or null.
  const std::string* user_name(const Instruction& instruction) const;
  bool labelled(uint32_t position) const {
    LineLabels labels = labels_at(position);
    return labels.kinds != 0 || labels.name_count != 0 ||
           (options.names != nullptr && options.names->at(position));
  }
  // The DATA label an absolute operand names, or false.
  bool names_data(const Instruction& instruction) const;
  // A label operand at the segment's own address in a bank whose names
  // carry the bank.
  bool names_own_label(const Instruction& instruction,
                       const OpcodeText& text) const {
    return place.bank >= 0 && (text.labelled || text.target_labelled) &&
           instruction.target - analysis.segment().address < analysis.span();
  }
  template <typename WriteBody>
  void list_line(const OpcodeText& text, const LineLabels* labels,
                 uint32_t length, WriteBody write_body);
  // Lists what starts at `position`; returns where the next line starts,
  // or the span's end when the listing stops.
  uint32_t list_instruction(uint32_t position);
  uint32_t list_data_row(uint32_t position);
  template <typename Fits>
  uint32_t row_run(uint32_t from, uint32_t vectors, uint32_t most,
                   Fits fits) const;
  // The run of one byte that starts at `from`, up to `most`.
  uint32_t fill_at(uint32_t from, uint32_t vectors, uint32_t most) const;
  // The characters from `from` (up to 32) where they read as text, else 0.
  uint32_t text_at(uint32_t from, uint32_t vectors) const;
  // Writes the row's bytes after its labels; returns how many it took.
  uint32_t write_data_body(uint32_t position, uint32_t vectors,
                           LineWriter& line) const;
  void list_vectors();
};

inline LineLabels Lister::labels_at(uint32_t position) const {
  LineLabels labels;
  const Names::Entry* user =
      options.names != nullptr ? options.names->at(position) : nullptr;
  if (user != nullptr && !user->name.empty()) {
    // A user's name stands in for the generated labels at its place; a
    // routine's start keeps its spacing.
    labels.names[labels.name_count++] = user->name.c_str();
    labels.generated = false;
  }
  if (!options.labels) return labels;
  labels.kinds = analysis.labels_at(position);
  // Banks that share their addresses share the vectors' names too: only
  // a bank of its own names them.
  if (place.bank >= 0 || analysis.named_labels().empty()) return labels;
  uint32_t address = analysis.segment().address + position;
  for (const NamedLabel& named : analysis.named_labels()) {
    bool given = user != nullptr && user->name == named.name;
    if (named.address == address &&
        labels.name_count < LineLabels::kMostNames && !given) {
      labels.names[labels.name_count++] = named.name;
    }
  }
  return labels;
}

bool Lister::names_data(const Instruction& instruction) const {
  uint32_t position = instruction.operand - analysis.segment().address;
  InstructionClass instruction_class = instruction.instruction_class;
  bool absolute = instruction_class == InstructionClass::Absolute ||
                  instruction_class == InstructionClass::AbsoluteX ||
                  instruction_class == InstructionClass::AbsoluteY;
  return options.labels && absolute &&
         instruction.operand >= 0x100 && position < analysis.span() &&
         (analysis.labels_at(position) & kDataLabel) != 0;
}

template <typename WriteBody>
void Lister::list_line(const OpcodeText& text, const LineLabels* labels,
                       uint32_t length, WriteBody write_body) {
  {
    LineWriter line(output);
    if (labels == nullptr ||
        (labels->kinds == 0 && labels->name_count == 0) ||
        !write_labels(place, dialect, *labels, line)) {
      line.text("\r\n\t\t\t");
    }
    write_body(line);
    line.text(text.columns);
    if (place.addresses) write_address_column(place, line);
    line.text(text.note);
    // Only a labelled line can be referred to.
    if (options.names != nullptr ||
        (references != nullptr && labels != nullptr && labels->kinds != 0)) {
      write_user_comment(line, !text.note.empty());
    }
    line.text(text.end);
  }
  place.prev_opcode = place.image[place.offset];
  place.offset += length;
  place.address += length;
}

uint32_t Lister::list_instruction(uint32_t position) {
  const uint32_t span = analysis.span();
  // Without labels or names a line is only its instruction.
  LineLabels line_labels;
  const LineLabels* labels = nullptr;
  if (!plain) {
    line_labels = labels_at(position);
    labels = &line_labels;
  }
  Instruction instruction;
  bool whole = decode(image, place.offset, place.address, &instruction,
                      analysis.instruction_set());
  uint32_t length = whole ? instruction.length : span - position;
  if (dialect.cuts_last_instruction && (!whole || length > span - position)) {
    // Cut: the text's end (an RTS's empty line) is not written.
    uint32_t count = span - position;
    OpcodeText text = texts[image.bytes[place.offset]];
    text.end = FixedText();
    list_line(text, labels, count, [&](LineWriter& line) {
      write_raw_instruction(place.image + place.offset, dialect, text.mnemonic, line, count);
      line.text(dialect.cut_note);
    });
    return span;
  }
  if (!whole) return span;
  const OpcodeText& text = texts[instruction.opcode];
  std::string target;  // a call's name in another bank
  if (text.alternate == Alternate::RawBytes) {
    list_line(text, labels, length, [&](LineWriter& line) {
      write_raw_instruction(place.image + place.offset, dialect, text.mnemonic, line, length);
    });
  } else if (plain) {
    list_line(text, nullptr, length, [&](LineWriter& line) {
      write_instruction(instruction, dialect, text, line);
    });
  } else if (const std::string* name = user_name(instruction)) {
    list_line(text, labels, length, [&](LineWriter& line) {
      write_named_operand(instruction, dialect, text, *name, line);
    });
  } else if (text.alternate == Alternate::BitBranch &&
             names_own_label(instruction, text)) {
    list_line(text, labels, length, [&](LineWriter& line) {
      line.text(text.head);
      line.hex(instruction.operand & 0xFF, text.width);
      line.text(text.after);
      write_label_name(line, instruction.target, place.bank);
    });
  } else if (names_addresses && text.labelled &&
             banked_target(position, &target) != BankedNames::NotSwitched) {
    list_line(text, labels, length, [&](LineWriter& line) {
      write_banked_target(instruction, text, target, line);
    });
  } else if (names_addresses && !text.labelled) {
    list_line(text, labels, length, [&](LineWriter& line) {
      if (!write_address_operand(instruction, text, line)) {
        write_instruction(instruction, dialect, text, line);
      }
    });
  } else if (names_data(instruction)) {
    list_line(text, labels, length, [&](LineWriter& line) {
      line.text(text.spelled);
      line.text(" DATA");
      write_label_name(line, instruction.operand, place.bank);
      line.text(text.after);
    });
  } else if (names_own_label(instruction, text)) {
    list_line(text, labels, length, [&](LineWriter& line) {
      line.text(text.head);
      write_label_name(line, instruction.target, place.bank);
      line.text(text.after);
    });
  } else {
    list_line(text, labels, length, [&](LineWriter& line) {
      write_instruction(instruction, dialect, text, line);
    });
  }
  return position + length;
}

const std::string* Lister::user_name(const Instruction& instruction) const {
  if (options.names == nullptr) return nullptr;
  InstructionClass instruction_class = instruction.instruction_class;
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
  return options.names->for_address(address, analysis.segment().address,
                                    analysis.span(),
                                    zero_page && dialect.names_before_code,
                                    texts[instruction.opcode].stores);
}

// The address a note or an operand holds, as its name: "DATA8123+2",
// "JUMP8123-1" where the bytes hold one less. With `bracket` (behind "<"
// or ">", which bind tighter than "+" and "-") an expression is bracketed.
std::string pointed_name(const std::string& name, uint8_t minus,
                         bool bracket) {
  std::string value =
      minus == 0 ? name : name + "-" + std::to_string(minus);
  bool expression = value.find_first_of("+-") != std::string::npos;
  return bracket && expression ? "(" + value + ")" : value;
}

bool Lister::write_address_operand(const Instruction& instruction,
                                   const OpcodeText& text,
                                   LineWriter& line) const {
  uint32_t position = place.offset - analysis.segment().offset;
  if (instruction.instruction_class == InstructionClass::Immediate) {
    if (!analysis.noted(position)) return false;
    const AddressNote& note = analysis.note_at(position);
    std::string name = name_anywhere(note.address);
    if (name.empty() && note.bank >= 0 && options.banked != nullptr &&
        options.banked->find(note.address, note.bank, &name) !=
            BankedNames::Named) {
      name.clear();
    }
    if (name.empty()) return false;
    std::string operand =
        (note.kind == AddressNote::LowImmediate ? "#<" : "#>") +
        pointed_name(name, note.minus, true);
    line.text(text.spelled);
    line.text(" ");
    line.chars(operand.data(), operand.size());
    return true;
  }
  if (!(reads_data(instruction) || rewrites_own_byte(analysis, instruction) ||
        stores_own_byte(analysis, instruction)) ||
      instruction.operand < 0x100) {
    return false;
  }
  std::string name = name_of(instruction.operand);
  // Another bank's bytes, in the bank a run saw read, or a fixed bank's.
  if (name.empty() && banked_target(position, &name) != BankedNames::Named) {
    name = name_anywhere(instruction.operand);
  }
  if (name.empty()) return false;
  line.text(text.spelled);
  line.text(" ");
  line.chars(name.data(), name.size());
  line.text(text.after);
  return true;
}

void Lister::write_banked_target(const Instruction& instruction,
                                 const OpcodeText& text,
                                 const std::string& name,
                                 LineWriter& line) const {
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
    std::string name = name_anywhere(note.address);
    // A string's offset from its table's start: "DATAAA62-DATAAA55".
    if (note.kind == AddressNote::Offset && !name.empty()) {
      std::string base = name_of(note.base);
      name = base.empty() ? std::string() : name + "-" + base;
    }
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
      std::string text = note.kind == AddressNote::Offset
                             ? name
                             : pointed_name(name, note.minus, !word);
      line.chars(text.data(), text.size());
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
    const uint8_t* target = &image.bytes[place.offset + 2 * i];
    std::string name;
    if (options.labels && place.bank < 0) {
      line.chars(kNames[i], std::strlen(kNames[i]));
    } else if (names_addresses &&
               vector_name(target[0] | target[1] << 8, &name)) {
      line.chars(name.data(), name.size());
    } else {
      const uint8_t* word = &image.bytes[place.offset + 2 * i];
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

// "\t\t\t#byte $A9, $00": up to eight bytes that are not code, up to the
// next label, the vectors or code.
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

// A printable character that the assembler takes inside quotes.
bool is_text(uint8_t byte, const Dialect& dialect) {
  return byte >= 0x20 && byte < 0x7F &&
         std::strchr(dialect.unquotable, byte) == nullptr;
}

const uint32_t kShortestFill = 16;
const uint32_t kShortestText = 4;
const uint32_t kLongestText = 32;
const uint32_t kTextMeasure = 256;  // how far text_at looks at once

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
      line.text(dialect.fill);
      // Padding nothing read runs up to where what follows it sits; a run
      // the program reads belongs to its data and moves with it. A pointer
      // may name the start of a bank's last padding (where data copied to
      // RAM would begin).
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
      if (dialect.fill_to_address && padding) {
        line.text("$");
        line.hex(place.address + fill, 4);
        line.text(" - *");
      } else {
        std::string count = std::to_string(fill);
        line.chars(count.data(), count.size());
      }
      line.text(", $");
      line.hex(bytes[0], 2);
      return fill;
    }
    // Characters, and the zero that ends them: ".byte \"Passed\", $00".
    uint32_t text = text_at(position, vectors);
    if (text >= kShortestText) {
      line.text(dialect.text);
      line.chars(reinterpret_cast<const char*>(bytes), text);
      line.text("\"");
      if (row_run(position + text - 1, vectors, 2, [&](uint32_t at) {
            return bytes[at - position] == 0;
          }) == 2) {
        line.text(", $00");
        return text + 1;
      }
      return text;
    }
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

}  // namespace

void list_code(Output* output, ByteView image, const Analysis& analysis,
               const Dialect& dialect, const ListingOptions& options) {
  OpcodeTexts texts;  // about 35 KiB: nothing to allocate mid-listing
  for (int opcode = 0; opcode < 256; ++opcode) {
    texts[opcode] = opcode_text(dialect, static_cast<uint8_t>(opcode),
                                analysis.instruction_set(), options.labels,
                                options.comments);
  }
  const Segment& segment = analysis.segment();
  Lister lister{output,
                image,
                analysis,
                dialect,
                options,
                texts,
                Place{image.bytes, segment.offset, segment.address, 0,
                      options.comments, options.addresses, options.bank},
                !options.labels && options.names == nullptr &&
                    options.bank < 0,
                nullptr,
                dialect.names_addresses && options.labels &&
                    analysis.addresses_named()};
  if (dialect.fill_to_address && analysis.traced()) {
    lister.indexed = read_through_index(analysis, image);
  }
  // Cross references need labels to name, a column to say it in, and a
  // trace: a sweep would name data bytes as callers.
  std::unique_ptr<References> references;
  if (options.labels && options.comments && analysis.traced()) {
    references.reset(
        new References(image, analysis, options.names, options.bank));
    lister.references = references.get();
  }
  {
    LineWriter line(output);
    write_org_line(lister.place, dialect, line, FixedText("\r\n\r\n"));
  }
  for (uint32_t position = 0; position < analysis.span();) {
    if (options.marks != nullptr) {
      options.marks->push_back(LineMark{position, output->written()});
    }
    if (analysis.role_at(position) == Role::Opcode) {
      position = lister.list_instruction(position);
    } else if (analysis.traced()) {
      position = lister.list_data_row(position);
    } else {
      break;
    }
  }
}
