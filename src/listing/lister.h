// What one code listing works with and where it stands, shared by the
// writers of its instruction lines (code_listing.cc) and of its data rows
// (data_rows.cc). Used inside the listing only.
#ifndef QUARNEL_LISTING_LISTER_H_
#define QUARNEL_LISTING_LISTER_H_

#include <cstdint>
#include <vector>

#include "analysis/analysis.h"
#include "base/output.h"
#include "image/byte_view.h"
#include "listing/code_listing.h"
#include "listing/dialect.h"
#include "listing/opcode_text.h"
#include "listing/operand_names.h"
#include "listing/references.h"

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
                  const LineLabels& labels, LineWriter& line);

__attribute__((always_inline)) inline void write_address_column(
    const Place& place, LineWriter& line) {
  line.hex(place.address, 4);
  line.text(" ");
  line.hex(place.offset, 8);
  line.text("\t;; ");
}

struct Lister {
  Output* output;
  ByteView image;
  const Analysis& analysis;
  const Dialect& dialect;
  const ListingOptions& options;
  const OpcodeTexts& texts;
  const OperandNames& names;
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

  LineLabels labels_at(uint32_t position) const;
  bool labelled(uint32_t position) const {
    LineLabels labels = labels_at(position);
    return labels.kinds != 0 || labels.name_count != 0 ||
           (options.names != nullptr && options.names->at(position));
  }

  // Instruction lines (code_listing.cc). Each lists what starts at
  // `position` and returns where the next line starts, or the span's end
  // when the listing stops.
  uint32_t list_instruction(uint32_t position);
  // One line (and its labels) for the instruction at the place, then a
  // step past its `length` bytes. `write_body` writes what stands after
  // the labels' tab.
  template <typename WriteBody>
  void list_line(const OpcodeText& text, const LineLabels* labels,
                 uint32_t length, WriteBody write_body);
  // An instruction that ends past the span, as the bytes there are.
  uint32_t list_cut_instruction(uint32_t position, const LineLabels* labels);
  // The lines of a listing with labels, names or banks.
  void list_named_instruction(uint32_t position, const Instruction& instruction,
                              const LineLabels* labels);
  // "#<NAME" and "NAME,X" where an operand holds an address; false where
  // the instruction is written as usual.
  bool write_address_operand(const Instruction& instruction,
                             const OpcodeText& text, LineWriter& line) const;

  // The comment column (code_listing.cc).
  // Who refers to the line's label, then a user's comment for the line at
  // the place, in the comment column; `after_text`: the column is open
  // and holds text already.
  void write_user_comment(LineWriter& line, bool after_text = false) const;
  // Text in the comment column, with what the assembler would read as
  // more than a comment written as ".".
  void write_comment_text(const char* text, size_t length,
                          LineWriter& line) const;
  // "from SUBC01B, SUBC031 and 18 more"; false when nothing refers here.
  bool write_references(uint32_t position, LineWriter& line,
                        bool after_text = false) const;

  // Data rows (data_rows.cc).
  uint32_t list_data_row(uint32_t position);
  void list_vectors();
  // Writes the row's bytes after its labels; returns how many it took.
  uint32_t write_data_body(uint32_t position, uint32_t vectors,
                           LineWriter& line) const;
  // ".word NAME, NAME-1" or ".byte <NAME": a row of table entries from
  // `position`; returns the bytes it took, 0 where none can be named.
  uint32_t write_pointer_row(uint32_t position, uint32_t vectors,
                             LineWriter& line) const;
  // ".res 300, $FF" for a run of `fill` bytes at `position`.
  void write_fill(uint32_t position, uint32_t vectors, uint32_t fill,
                  LineWriter& line) const;
  // Whether the run of `fill` bytes at `position` is padding nothing
  // reads, that runs up to where what follows it sits.
  bool is_padding(uint32_t position, uint32_t vectors, uint32_t fill) const;
  // ".byte \"Passed\", $00": `length` characters and a zero that ends them.
  uint32_t write_text(uint32_t position, uint32_t vectors, uint32_t length,
                      LineWriter& line) const;
  template <typename Fits>
  uint32_t row_run(uint32_t from, uint32_t vectors, uint32_t most,
                   Fits fits) const;
  // The run of one byte that starts at `from`, up to `most`.
  uint32_t fill_at(uint32_t from, uint32_t vectors, uint32_t most) const;
  // The characters from `from` (up to 32) where they read as text, else 0.
  uint32_t text_at(uint32_t from, uint32_t vectors) const;
  // "..Pa ssed": the row's bytes as characters, in fours, a dot for each
  // that is not printable; for rows of up to 32 bytes that are not table
  // entries. False where it writes nothing.
  bool write_characters(uint32_t position, uint32_t count,
                        LineWriter& line) const;
  // In a listing that names addresses, a row of bytes nothing reached that
  // look like a JSR or JMP into the segment says so in its comment:
  // "may be JSR $C123, left as numbers". True when it wrote.
  bool write_call_warning(uint32_t position, uint32_t count, bool after_text,
                          LineWriter& line) const;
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

#endif  // QUARNEL_LISTING_LISTER_H_
