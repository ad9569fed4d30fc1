/*
 * Holds the parts of the per-segment analysis record that are not inline: building the cell array,
 * collecting labels outside the span, ordering notes, mapping an address to its listing line, and
 * tests over bytes the trace left Unknown. add_outside removes repeated 16-bit labels with a bit
 * vector, and finish() sorts, removes duplicates and then frees that vector. note_at and line_of
 * rely on finish() having sorted the notes. looks_like_call_into combines role, text and
 * return-site checks, and calls_in_unreached runs it at every position.
 */
#include "analysis/analysis.h"

#include <algorithm>
#include <new>

#include "analysis/data_shapes.h"

Analysis::Analysis(const Segment& segment, uint32_t image_size)
    : segment_(segment),
      span_(segment.bytes_in(image_size)),
      cells_(static_cast<uint8_t*>(std::calloc(size_t{span_} + 3, 1))) {
  if (cells_ == nullptr) throw std::bad_alloc();
}

// JSR and JMP operands are 16-bit, so a bit per address and kind keeps
// repeats out cheaply; branches leave the span only from its first and
// last bytes.
void Analysis::add_outside(uint32_t address, uint8_t kind) {
  if (address > kLastCa65Address) return;
  if (address <= 0xFFFF) {
    // Allocated on first use: 0x10000 addresses times 8 slots each.
    if (seen_outside_.empty()) seen_outside_.assign(0x10000 << 3, false);
    // Label kinds are bits 2 to 5, so ctz(kind) - 2 gives slot 0 to 3. For example, kJumpLabel at
    // $C000 sets bit $C000 << 3 | 2 = $60002.
    size_t bit = size_t{address} << 3 | static_cast<size_t>(__builtin_ctz(kind) - 2);
    if (seen_outside_[bit]) return;
    seen_outside_[bit] = true;
  }
  // Addresses above $FFFF skip the bit check; finish() removes their duplicates with sort and
  // unique.
  outside_.push_back(uint64_t{address} << 8 | kind);
}

void Analysis::finish() {
  std::sort(outside_.begin(), outside_.end());
  outside_.erase(std::unique(outside_.begin(), outside_.end()), outside_.end());
  // Swapping with an empty vector releases its storage, not just its contents.
  std::vector<bool>().swap(seen_outside_);
  std::sort(notes_.begin(), notes_.end(),
            [](const AddressNote& a, const AddressNote& b) {
              return a.position < b.position;
            });
}

const AddressNote& Analysis::note_at(uint32_t position) const {
  // lower_bound needs the notes sorted by position, which finish() does.
  return *std::lower_bound(notes_.begin(), notes_.end(), position,
                           [](const AddressNote& note, uint32_t at) {
                             return note.position < at;
                           });
}

bool Analysis::line_of(uint32_t address, uint32_t* line,
                       uint32_t* into) const {
  // Unsigned wrap: an address below the segment's start becomes a huge position, so the span test
  // rejects it.
  uint32_t position = address - segment_.address;
  if (position >= span_ || role_at(position) == Role::Unknown) return false;
  // The same wrap limits this test to the 2 * vector_words bytes from vector_position.
  if (vector_words_ > 0 && position - vector_position_ < 2 * vector_words_) {
    return false;
  }
  *into = 0;
  // Steps back at most two operand bytes to reach the opcode. An address on an instruction's last
  // operand byte gives into = 2.
  while (role_at(position) == Role::Operand && *into < 2 && position > 0) {
    --position;
    ++*into;
  }
  if (role_at(position) == Role::Operand) return false;
  // A word of a table is one line: its high byte lies inside it.
  if (*into == 0 && position > 0 && noted(position - 1) &&
      note_at(position - 1).kind == AddressNote::Word) {
    --position;
    *into = 1;
  }
  *line = position;
  return true;
}

uint32_t undecided_bytes(const Analysis& analysis, const uint8_t* bytes) {
  // Runs of 8 or more equal bytes count as fill and are skipped. Ten $FF bytes add nothing; three
  // Unknown $00 bytes add 3.
  const uint32_t kFillRun = 8;
  uint32_t undecided = 0;
  for (uint32_t start = 0; start < analysis.span();) {
    uint32_t end = start + 1;
    while (end < analysis.span() && bytes[end] == bytes[start]) ++end;
    if (end - start < kFillRun) {
      for (uint32_t at = start; at < end; ++at) {
        undecided += analysis.role_at(at) == Role::Unknown;
      }
    }
    start = end;
  }
  return undecided;
}

namespace {

const uint32_t kTextReach = 32;
const uint32_t kShortestSentence = 8;

// Whether the byte at `position` is a character of a run of 8 or more
// that reads as text (" SHA Behavior 1": its space is no JSR).
bool in_text(const Analysis& analysis, const uint8_t* bytes,
             uint32_t position) {
  auto printable = [&](uint32_t at) {
    return bytes[at] >= 0x20 && bytes[at] < 0x7F &&
           analysis.role_at(at) != Role::Opcode &&
           analysis.role_at(at) != Role::Operand;
  };
  if (!printable(position)) return false;
  uint32_t first = position, end = position + 1;
  // Looks at most 32 bytes each way, so a run longer than that is cut.
  while (first > 0 && position - first < kTextReach && printable(first - 1)) {
    --first;
  }
  while (end < analysis.span() && end - position < kTextReach &&
         printable(end)) {
    ++end;
  }
  return end - first >= kShortestSentence &&
         reads_as_text(bytes + first, end - first);
}

// Whether what follows the JSR at `position` can be the code it returns
// to: code, or bytes that decode to an instruction (unofficial ones too)
// other than BRK.
bool returns_to_code(const Analysis& analysis, const uint8_t* bytes,
                     uint32_t position) {
  uint32_t after = position + 3;
  // A JSR whose return site lies past the span is not rejected.
  if (after >= analysis.span()) return true;
  Role role = analysis.role_at(after);
  if (role != Role::Unknown) return role == Role::Opcode;
  Instruction next;
  // A Documented analysis is checked with unofficial opcodes too, so bytes the trace decoded no
  // further still count as code.
  if (!decode(ByteView{bytes, analysis.span()}, after,
              analysis.segment().address + after, &next,
              analysis.instruction_set() == InstructionSet::Documented
                  ? InstructionSet::WithUnofficial
                  : analysis.instruction_set())) {
    return true;  // cut by the span's end
  }
  return next.flow != Flow::Undefined && next.operation != Operation::BRK;
}

}  // namespace

bool looks_like_call_into(const Analysis& analysis, const uint8_t* bytes,
                          uint32_t position, uint32_t* target) {
  if (position + 2 >= analysis.span() ||
      !goes_to_operand(bytes[position], InstructionSet::Documented)) {
    return false;
  }
  for (uint32_t at = position; at < position + 3; ++at) {
    if (analysis.role_at(at) != Role::Unknown) return false;
  }
  // Little-endian operand: bytes 20 00 C0 give $C000. Its offset into the segment wraps when the
  // address lies below the segment.
  uint32_t address = bytes[position + 1] | bytes[position + 2] << 8;
  uint32_t into = address - analysis.segment().address;
  if (into >= analysis.span() || analysis.role_at(into) != Role::Opcode) {
    return false;
  }
  if (in_text(analysis, bytes, position)) return false;
  if (is_call(bytes[position], InstructionSet::Documented) &&
      !returns_to_code(analysis, bytes, position)) {
    return false;
  }
  *target = address;
  return true;
}

// Every position is tested, so overlapping candidates each count.
uint32_t calls_in_unreached(const Analysis& analysis, const uint8_t* bytes) {
  uint32_t count = 0, target = 0;
  for (uint32_t position = 0; position < analysis.span(); ++position) {
    count += looks_like_call_into(analysis, bytes, position, &target);
  }
  return count;
}

bool rewrites_own_byte(const Analysis& analysis,
                       const Instruction& instruction) {
  return steps_or_shifts_absolute(instruction.opcode,
                                  analysis.instruction_set()) &&
         instruction.operand - analysis.segment().address < analysis.span();
}

bool stores_own_byte(const Analysis& analysis, const Instruction& instruction) {
  const uint32_t position = instruction.operand - analysis.segment().address;
  if (!addresses_absolute(instruction.instruction_class) ||
      access_of(instruction.opcode, analysis.instruction_set()) !=
          Access::Write ||
      position >= analysis.span()) {
    return false;
  }
  // With a latch, any absolute write into the span counts, whatever role the byte has.
  if (analysis.latch_stores()) return true;
  const Role role = analysis.role_at(position);
  return analysis.code_in_ram() &&
         (role == Role::Opcode || role == Role::Operand);
}
