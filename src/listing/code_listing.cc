/*
 * Writes the text listing of one analysed code segment. list_code builds every opcode's text once
 * and sets up the operand namer and a Lister whose Place tracks offset, address and previous
 * opcode. It writes the opening org line, then walks the segment. Opcodes go through
 * list_instruction, and other bytes become data rows when the analysis was traced. list_line
 * writes one whole line and advances the Place, while list_named_instruction chooses how an
 * operand is named.
 */
#include "listing/code_listing.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "analysis/data_shapes.h"
#include "analysis/idioms.h"
#include "listing/lister.h"
#include "listing/references.h"

namespace {

// RTS: its empty line stands before a SUB header that follows it, which
// is then written with one line end, not two. Only RTS: after RTI the
// header keeps both, leaving two empty lines.
bool shortens_sub_header(uint8_t opcode) {
  // Looked up in the documented set whatever set the segment uses, so only the real RTS opcode
  // counts.
  return operation_of(opcode, InstructionSet::Documented) == Operation::RTS;
}

// "\r\n\r\n#org $C000, $00000010", one line end fewer after RTS.
void write_org_line(const Place& place, const Dialect& dialect,
                    LineWriter& line, const FixedText& line_ends) {
  // The given line ends lead, so the org text always starts a new line.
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

}  // namespace

bool write_labels(const Place& place, const Dialect& dialect,
                  const LineLabels& labels, LineWriter& line) {
  uint8_t kinds = labels.kinds;
  // Nothing to write: the caller then starts the line with plain indentation instead.
  if (kinds == 0 && labels.name_count == 0) return false;
  if (kinds & kSubroutineLabel) {
    // place.prev_opcode holds the first byte of the line listed just before this one.
    bool after_return = shortens_sub_header(place.prev_opcode);
    if (dialect.org_at_subroutines) {
      write_org_line(place, dialect, line,
                     after_return ? FixedText("\r\n") : FixedText("\r\n\r\n"));
    } else if (!after_return) {
      line.text("\r\n");  // the same empty line before the label
    }
  }
  // User names come before generated labels, each on a line of its own ending in a colon and tab.
  for (int i = 0; i < labels.name_count; ++i) {
    line.text("\r\n");
    line.chars(labels.names[i], std::strlen(labels.names[i]));
    line.text(":\t");
  }
  // With generated labels off, only user names are written; true still tells the caller the start
  // of the line is done.
  if (!labels.generated) return true;
  const int bank = place.bank;
  // One line per kind set, always in the order SUB, BRANCH, JUMP, DATA, each carrying this line's
  // address and bank.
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

// Writes one whole listing line, then moves the place past its `length` bytes; write_body supplies
// the instruction text between the label part and the columns.
template <typename WriteBody>
void Lister::list_line(const OpcodeText& text, const LineLabels* labels,
                       uint32_t length, WriteBody write_body) {
  {
    LineWriter line(output);
    if (labels == nullptr ||
        (labels->kinds == 0 && labels->name_count == 0) ||
        !write_labels(place, dialect, *labels, line)) {
      // A line without labels or names starts on a new line, indented three tabs to the
      // instruction column.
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
  // Read before the offset moves, so the next line sees this line's first byte as its previous
  // opcode.
  place.prev_opcode = place.image[place.offset];
  place.offset += length;
  place.address += length;
}

uint32_t Lister::list_instruction(uint32_t position) {
  const uint32_t span = analysis.span();
  // Without labels or names a line is only its instruction.
  LineLabels line_labels;
  const LineLabels* labels = nullptr;
  // A plain listing skips the label lookup, leaving labels null.
  if (!plain) {
    line_labels = labels_at(position);
    labels = &line_labels;
  }
  Instruction instruction;
  bool whole = decode(image, place.offset, place.address, &instruction,
                      analysis.instruction_set());
  // An instruction that runs past the data counts as the rest of the span.
  uint32_t length = whole ? instruction.length : span - position;
  // Dialects that cut write an incomplete last instruction as raw bytes; span 10, position 8 and a
  // three-byte JSR give 3 > 2, so it is cut.
  if (dialect.cuts_last_instruction && (!whole || length > span - position)) {
    return list_cut_instruction(position, labels);
  }
  // Otherwise an incomplete instruction ends the segment's listing.
  if (!whole) return span;
  const OpcodeText& text = texts[instruction.opcode];
  // Opcode texts marked for raw bytes write the instruction's bytes instead of a decoded operand.
  if (text.alternate == Alternate::RawBytes) {
    list_line(text, labels, length, [&](LineWriter& line) {
      write_raw_instruction(place.image + place.offset, dialect,
                            text.mnemonic, line, length);
    });
  } else if (plain) {
    list_line(text, nullptr, length, [&](LineWriter& line) {
      write_instruction(instruction, dialect, text, line);
    });
  } else {
    list_named_instruction(position, instruction, labels);
  }
  return position + length;
}

uint32_t Lister::list_cut_instruction(uint32_t position,
                                      const LineLabels* labels) {
  // Cut: the text's end (an RTS's empty line) is not written.
  uint32_t count = analysis.span() - position;
  // A copy, so clearing its end below leaves the shared table intact.
  OpcodeText text = texts[image.bytes[place.offset]];
  text.end = FixedText();
  list_line(text, labels, count, [&](LineWriter& line) {
    write_raw_instruction(place.image + place.offset, dialect, text.mnemonic,
                          line, count);
    line.text(dialect.cut_note);
  });
  return analysis.span();
}

// Each route names the operand through `names`, or writes the number.
void Lister::list_named_instruction(uint32_t position,
                                    const Instruction& instruction,
                                    const LineLabels* labels) {
  const OpcodeText& text = texts[instruction.opcode];
  const uint32_t length = instruction.length;
  const int bank = place.bank;
  std::string target;  // a call's name in another bank
  // The routes are tried in order and the first that applies writes the line: user names, patched
  // operands, bit branches, banked targets, named addresses, data labels, own labels, then the
  // bare number.
  if (const std::string* name =
          names.user(instruction, dialect.names_before_code, text.stores)) {
    list_line(text, labels, length, [&](LineWriter& line) {
      write_named_operand(instruction, dialect, text, *name, line);
    });
  } else if (text.labelled && names.patched(position)) {
    const OpcodeText number =
        opcode_text(dialect, instruction.opcode, analysis.instruction_set(),
                    false, options.comments);
    list_line(number, labels, length, [&](LineWriter& line) {
      write_instruction(instruction, dialect, number, line);
    });
  } else if (text.alternate == Alternate::BitBranch &&
             names.own_label(instruction,
                             text.labelled || text.target_labelled)) {
    list_line(text, labels, length, [&](LineWriter& line) {
      line.text(text.head);
      // Only the operand's low byte is written as a number; the target that follows gets a label.
      line.hex(instruction.operand & 0xFF, text.width);
      line.text(text.after);
      write_label_name(line, instruction.target, bank);
    });
  } else if (names_addresses && text.labelled &&
             names.banked(position, &target) != BankedNames::NotSwitched) {
    list_line(text, labels, length, [&](LineWriter& line) {
      write_banked_target(instruction, text, target, line);
    });
  } else if (names_addresses && !text.labelled) {
    list_line(text, labels, length, [&](LineWriter& line) {
      if (!write_address_operand(instruction, text, line)) {
        write_instruction(instruction, dialect, text, line);
      }
    });
  } else if (names.data_label(instruction, options.labels)) {
    list_line(text, labels, length, [&](LineWriter& line) {
      line.text(text.spelled);
      line.text(" DATA");
      write_label_name(line, instruction.operand, bank);
      line.text(text.after);
    });
  } else if (names.own_label(instruction,
                             text.labelled || text.target_labelled)) {
    list_line(text, labels, length, [&](LineWriter& line) {
      line.text(text.head);
      write_label_name(line, instruction.target, bank);
      line.text(text.after);
    });
  } else {
    list_line(text, labels, length, [&](LineWriter& line) {
      write_instruction(instruction, dialect, text, line);
    });
  }
}

bool Lister::write_address_operand(const Instruction& instruction,
                                   const OpcodeText& text,
                                   LineWriter& line) const {
  uint32_t position = place.offset - analysis.segment().offset;
  if (instruction.instruction_class == InstructionClass::Immediate) {
    // An immediate is named only where the analysis left a note at this position.
    if (!analysis.noted(position)) return false;
    std::string operand = names.immediate(analysis.note_at(position));
    if (operand.empty()) return false;
    line.text(text.spelled);
    line.text(" ");
    line.chars(operand.data(), operand.size());
    return true;
  }
  // Only data reads and accesses the analysis ties to the code's own bytes are named, and never an
  // operand below $100 such as $80.
  if (!(reads_data(instruction) || rewrites_own_byte(analysis, instruction) ||
        stores_own_byte(analysis, instruction)) ||
      instruction.operand < 0x100) {
    return false;
  }
  std::string name = names.read(position, instruction.operand);
  if (name.empty()) return false;
  line.text(text.spelled);
  line.text(" ");
  line.chars(name.data(), name.size());
  line.text(text.after);
  return true;
}

void Lister::write_user_comment(LineWriter& line, bool after_text) const {
  uint32_t position = place.offset - analysis.segment().offset;
  bool referred = write_references(position, line, after_text);
  // Note text already on the line counts like a reference, so a user comment is separated from it
  // too.
  referred = referred || after_text;
  if (options.names == nullptr) return;
  const Names::Entry* user = options.names->at(position);
  if (user == nullptr || user->comment.empty()) return;
  // Without the comments column and with nothing written yet, the comment marker must be opened
  // here.
  if (!options.comments && !after_text) {
    line.text("\t\t");
    line.text(dialect.comment);
  }
  if (referred) line.text("; ");
  // Capped at 200 characters, the size of the buffer that write_comment_text copies into.
  write_comment_text(user->comment.data(),
                     user->comment.size() < 200 ? user->comment.size() : 200,
                     line);
}

void Lister::write_comment_text(const char* text, size_t length,
                                LineWriter& line) const {
  // An empty set of unsafe characters means the dialect takes any text as written.
  if (dialect.comment_unsafe[0] == '\0') {
    line.chars(text, length);
    return;
  }
  char safe[200];
  for (size_t i = 0; i < length; ++i) {
    // Each character the dialect cannot take in a comment becomes a dot, so the length stays the
    // same.
    safe[i] = std::strchr(dialect.comment_unsafe, text[i]) != nullptr
                  ? '.'
                  : text[i];
  }
  line.chars(safe, length);
}

bool Lister::write_references(uint32_t position, LineWriter& line,
                              bool after_text) const {
  if (references == nullptr ||
      !(analysis.labels_at(position) & (kSubroutineLabel | kDataLabel))) {
    return false;
  }
  std::string text = references->at(position);
  if (after_text && !text.empty()) line.text("; ");
  line.chars(text.data(), text.size());
  // True only when a reference was written, so the caller knows to add a separator.
  return !text.empty();
}

void list_code(Output* output, ByteView image, const Analysis& analysis,
               const Dialect& dialect, const ListingOptions& options) {
  OpcodeTexts texts;  // about 35 KiB: nothing to allocate mid-listing
  for (int opcode = 0; opcode < 256; ++opcode) {
    texts[opcode] = opcode_text(dialect, static_cast<uint8_t>(opcode),
                                analysis.instruction_set(), options.labels,
                                options.comments);
  }
  const Segment& segment = analysis.segment();
  const OperandNames names(analysis, options.names, options.banked,
                           options.bank);
  // After the place come a flag for a plain listing (true only without labels, user names or a
  // bank), the references set below, and whether addresses may be named, which needs the dialect,
  // labels and the analysis to agree.
  Lister lister{output,
                image,
                analysis,
                dialect,
                options,
                texts,
                names,
                Place{image.bytes, segment.offset, segment.address, 0,
                      options.comments, options.addresses, options.bank},
                !options.labels && options.names == nullptr &&
                    options.bank < 0,
                nullptr,
                dialect.names_addresses && options.labels &&
                    analysis.addresses_named()};
  if (dialect.fill_to_address && analysis.traced()) {
    // Only dialects that fill up to addresses get this index, and only from a traced analysis.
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
      // Each line's segment position is paired with the output size before it, marking where its
      // text starts.
      options.marks->push_back(LineMark{position, output->written()});
    }
    if (analysis.role_at(position) == Role::Opcode) {
      position = lister.list_instruction(position);
    } else if (analysis.traced()) {
      position = lister.list_data_row(position);
    } else {
      // In an untraced segment, the first byte that is not an opcode ends the listing.
      break;
    }
  }
}
