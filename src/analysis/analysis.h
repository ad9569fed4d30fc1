// What the analysis knows of a segment: the role of each byte and the
// labels, one record that every listing reads.
#ifndef QUARNEL_ANALYSIS_ANALYSIS_H_
#define QUARNEL_ANALYSIS_ANALYSIS_H_

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "cpu/decode.h"
#include "image/memory_map.h"

enum class Role : uint8_t {
  Unknown,  // not reached: the listing shows nothing of it
  Opcode,   // an instruction starts here
  Operand,  // inside an instruction
  Data,
};

// ca65 cannot place anything past this address: labels beyond it are
// never defined, and listings for it must stay below.
constexpr uint32_t kLastCa65Address = 0xFFFFFF;

// The labels an address carries, one bit each; a listing writes them in
// this order.
enum LabelKind : uint8_t {
  kSubroutineLabel = 1 << 2,  // a JSR's target
  kBranchLabel = 1 << 3,      // a branch's target
  kJumpLabel = 1 << 4,        // a JMP's target, or its pointer
  kDataLabel = 1 << 5,        // read as data (traced listings only)
};
constexpr uint8_t kAllLabels =
    kSubroutineLabel | kBranchLabel | kJumpLabel | kDataLabel;

// A label with a name of its own: the targets of the 6502's vectors.
struct NamedLabel {
  uint32_t address;
  const char* name;  // "NMI", "RESET", "IRQ"
};

// The label an instruction gives its target, or 0.
constexpr uint8_t label_of(Flow flow) {
  switch (flow) {
    case Flow::Branches:
      return kBranchLabel;
    case Flow::Calls:
      return kSubroutineLabel;
    case Flow::Jumps:
    case Flow::JumpsIndirect:
      return kJumpLabel;
    default:
      return 0;
  }
}

// An address the listing writes as a name rather than a number: an entry
// of a table the tracer knows, or half of a pointer loaded as immediates.
struct AddressNote {
  enum Kind : uint8_t {
    Word,           // a little-endian word at `position`
    LowByte,        // the low byte of a split table's entry
    HighByte,       // its high byte
    LowImmediate,   // LDA #<address at `position`
    HighImmediate,  // LDA #>address
    Banked,         // a JSR or JMP at `position` into another segment
    Offset,         // a byte that holds address - base (a string's start)
    Patched,        // a JSR or JMP at `position` whose operand code writes:
                    // `address`, what the file holds, is no place
  };
  uint32_t position;
  Kind kind;
  uint8_t minus;     // the bytes hold address - minus (1: an RTS table)
  uint32_t address;  // what they point at
  int bank = -1;     // Banked: the bank the code selected, or -1
  uint32_t base = 0;  // Offset: the table the byte indexes
};

// One cell per byte of the segment that the image holds (its span): the
// role in the low two bits, the labels of its address above them. Labels
// outside the span are kept apart for the ca65 equates. Allocation throws
// std::bad_alloc.
class Analysis {
 public:
  Analysis(const Segment& segment, uint32_t image_size);

  const Segment& segment() const { return segment_; }
  uint32_t span() const { return span_; }

  // REQUIRES: position < span().
  Role role_at(uint32_t position) const {
    return static_cast<Role>(cells_[position] & 3);
  }
  uint8_t labels_at(uint32_t position) const {
    return cells_[position] & kAllLabels;
  }
  // Whether an AddressNote starts at `position`.
  bool noted(uint32_t position) const {
    return (cells_[position] & kNoted) != 0;
  }
  const std::vector<AddressNote>& notes() const { return notes_; }
  // The note at `position` (REQUIRES: noted(position), after finish()).
  const AddressNote& note_at(uint32_t position) const;
  // Adds a note inside the span; the first note at a position stays.
  void add_note(const AddressNote& note) {
    if (note.position >= span_ || noted(note.position)) return;
    cells_[note.position] |= kNoted;
    notes_.push_back(note);
  }
  // The line that holds `address` in a traced listing: an instruction's
  // start, a table's word, or the data byte itself, and how far into that
  // line the address lies. False outside the span, in the vectors, or where
  // nothing is. REQUIRES: the notes in order (finish()).
  bool line_of(uint32_t address, uint32_t* line, uint32_t* into) const;
  // Every address operand, table entry and pointer into the span has a
  // label to name it by (a traced CA65 listing with labels).
  bool addresses_named() const { return addresses_named_; }
  void set_addresses_named() { addresses_named_ = true; }

  // An instruction of `length` bytes at `position` (REQUIRES: below the
  // span); the cells past the span it covers are room kept for it. Its
  // labels stay.
  void mark_instruction(uint32_t position, uint32_t length) {
    uint8_t* cell = &cells_[position];
    cell[0] = with_role(cell[0], Role::Opcode);
    cell[1] = length > 1 ? with_role(cell[1], Role::Operand) : cell[1];
    cell[2] = length > 2 ? with_role(cell[2], Role::Operand) : cell[2];
  }

  // The same for a walk that marks instructions one after another: the
  // two cells after the opcode are marked as operand whatever the length,
  // and the next instruction's mark overwrites those past this one's end.
  // No branch on the random length. REQUIRES: the walk marks the
  // instruction that follows, or this one ends the walk at the span's end.
  void mark_in_walk(uint32_t position) {
    uint8_t* cell = &cells_[position];
    cell[0] = with_role(cell[0], Role::Opcode);
    cell[1] = with_role(cell[1], Role::Operand);
    cell[2] = with_role(cell[2], Role::Operand);
  }
  // The same where no cell carries a label yet: one store.
  void mark_in_walk_unlabelled(uint32_t position) {
    static const uint8_t kMarks[3] = {uint8_t(Role::Opcode),
                                      uint8_t(Role::Operand),
                                      uint8_t(Role::Operand)};
    std::memcpy(&cells_[position], kMarks, 3);
  }

  // Labels `address` with `kind` (0: nothing). Inside the span it is one
  // store to a cell (or to a spare one) with no branch on random data.
  void add_label(uint32_t address, uint8_t kind) {
    uint32_t position = address - segment_.address;  // wraps like addresses
    bool inside = position < span_;
    cells_[inside ? position : span_ + 2] |= kind;
    if (!inside && kind != 0) add_outside(address, kind);
  }

  // Gives a byte a role, labels kept. REQUIRES: position < span().
  void set_role(uint32_t position, Role role) {
    cells_[position] = with_role(cells_[position], role);
  }

  // Traced: every byte the trace did not reach as code is data, and the
  // vectors are words. Set by the tracer.
  // Stores into the segment reach a board's latch whatever address they
  // hit, and the ROM byte there must hold the value they store (bus
  // conflicts): the byte is the program's, and moves with it.
  bool latch_stores() const { return latch_stores_; }
  void set_latch_stores(bool latched) { latch_stores_ = latched; }
  // The segment sits in RAM: a store into one of its instructions
  // rewrites that instruction, and moves with it.
  bool code_in_ram() const { return code_in_ram_; }
  void set_code_in_ram(bool in_ram) { code_in_ram_ = in_ram; }
  bool traced() const { return traced_; }
  void set_traced() { traced_ = true; }
  // The instruction set the analysis decoded, which its listing decodes.
  InstructionSet instruction_set() const { return set_; }
  void set_instruction_set(InstructionSet set) { set_ = set; }
  // Where the vector words start inside the span, and how many are whole
  // there (0 when the span holds none).
  uint32_t vector_position() const { return vector_position_; }
  uint32_t vector_words() const { return vector_words_; }
  void set_vectors(uint32_t position, uint32_t words) {
    vector_position_ = position;
    vector_words_ = words;
  }
  const std::vector<NamedLabel>& named_labels() const { return named_; }
  void add_named_label(uint32_t address, const char* name) {
    named_.push_back(NamedLabel{address, name});
  }

  // After the last label: sorts those outside the span.
  void finish();
  // Labels outside the span at addresses ca65 can place ($FFFFFF at most),
  // as address << 8 | kind, sorted, once each.
  const std::vector<uint64_t>& outside_labels() const { return outside_; }
  // Hands the outside labels over (another segment may hold them) and
  // keeps none.
  std::vector<uint64_t> take_outside_labels() { return std::move(outside_); }
  // Keeps `labels` (address << 8 | kind, sorted) as its outside labels.
  void keep_outside_labels(std::vector<uint64_t> labels) {
    outside_ = std::move(labels);
  }

 private:
  static constexpr uint8_t kNoted = 1 << 6;
  static uint8_t with_role(uint8_t cell, Role role) {
    return static_cast<uint8_t>((cell & ~3) | static_cast<uint8_t>(role));
  }
  void add_outside(uint32_t address, uint8_t kind);

  // Zeroed by the allocator: fresh pages from the system need no pass.
  struct Free {
    void operator()(uint8_t* cells) const { std::free(cells); }
  };

  Segment segment_;
  uint32_t span_;
  std::unique_ptr<uint8_t[], Free> cells_;  // span + 3: two of room, a spare
  std::vector<uint64_t> outside_;
  std::vector<bool> seen_outside_;  // 16-bit address and kind, once each
  bool traced_ = false;
  bool latch_stores_ = false;
  bool code_in_ram_ = false;
  InstructionSet set_ = InstructionSet::Documented;
  uint32_t vector_position_ = 0;
  uint32_t vector_words_ = 0;
  std::vector<NamedLabel> named_;
  std::vector<AddressNote> notes_;  // sorted by position by finish()
  bool addresses_named_ = false;
};

// Bytes of the analysed segment (of `image`) that the trace neither
// reached nor saw read and that do not look like fill (a run of 8 or more
// equal bytes): what the listing could not decide.
uint32_t undecided_bytes(const Analysis& analysis, const uint8_t* bytes);

// Whether `instruction` is an INC, DEC or shift of a byte of the analysed
// segment itself (the MMC1 reset trick): the operand moves with that byte.
bool rewrites_own_byte(const Analysis& analysis, const Instruction& instruction);

// Whether `instruction` stores (absolute, maybe indexed) into the segment
// of an analysis whose stores reach a latch (latch_stores()), or into an
// instruction of a segment in RAM (code_in_ram()).
bool stores_own_byte(const Analysis& analysis, const Instruction& instruction);

// Whether the bytes at `position` (of the segment's `bytes`), which
// nothing reached or read, look like a JSR or JMP to an instruction of the
// segment: code the trace missed, whose operand an edit would leave
// behind. Not inside text, nor a JSR followed by what cannot be code (a
// table read as data, an undefined opcode, BRK). The target in `target`.
bool looks_like_call_into(const Analysis& analysis, const uint8_t* bytes,
                          uint32_t position, uint32_t* target);

// How many places of the segment look so.
uint32_t calls_in_unreached(const Analysis& analysis, const uint8_t* bytes);

#endif  // QUARNEL_ANALYSIS_ANALYSIS_H_
