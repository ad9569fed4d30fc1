/*
 * Judges the shape of data bytes: whether a run reads as text, and which positions of a segment's
 * span code may reach through an indexed absolute read. indexed_bases decodes each traced opcode
 * and keeps reads, other than plain absolute ones, whose operand falls in the span.
 * read_through_index walks those sorted bases in order, keeping a high-water mark so that
 * overlapping reaches are walked once.
 */
#include "analysis/data_shapes.h"

#include <algorithm>

#include "analysis/idioms.h"

namespace {

bool is_letter(uint8_t byte) {
  return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z');
}

bool is_digit(uint8_t byte) { return byte >= '0' && byte <= '9'; }

// The bases of the segment's absolute indexed reads into itself, as
// positions, sorted.
std::vector<uint32_t> indexed_bases(const Analysis& analysis, ByteView image) {
  const Segment& segment = analysis.segment();
  std::vector<uint32_t> bases;
  for (uint32_t position = 0; position < analysis.span(); ++position) {
    Instruction instruction;
    if (analysis.role_at(position) != Role::Opcode ||
        !decode(image, segment.offset + position, segment.address + position,
                &instruction, analysis.instruction_set()) ||
        instruction.instruction_class == InstructionClass::Absolute ||
        !reads_data(instruction)) {
      continue;
    }
    // Unsigned: an operand below the segment's address wraps past the span and is dropped. With
    // the segment at $8000, LDA $8010,X gives base $10.
    uint32_t base = instruction.operand - segment.address;
    if (base < analysis.span()) bases.push_back(base);
  }
  std::sort(bases.begin(), bases.end());
  return bases;
}

}  // namespace

bool reads_as_text(const uint8_t* bytes, uint32_t length) {
  uint32_t letters = 0, digits = 0, spaces = 0;
  uint32_t most_letter = 0, most_digit = 0;  // the same byte, at most
  // Slots 0–25 count A–Z, 26–51 count a–z and 52–61 count the digits, so the most repeated
  // character is tracked.
  uint32_t counts[26 * 2 + 10] = {};
  bool rises = true, falls = true;
  for (uint32_t i = 0; i < length; ++i) {
    uint8_t byte = bytes[i];
    if (i > 0) {
      rises = rises && byte > bytes[i - 1];
      falls = falls && byte < bytes[i - 1];
    }
    spaces += byte == ' ';
    if (is_letter(byte)) {
      ++letters;
      uint32_t& count = counts[byte >= 'a' ? byte - 'a' + 26 : byte - 'A'];
      most_letter = std::max(most_letter, ++count);
    } else if (is_digit(byte)) {
      ++digits;
      most_digit = std::max(most_digit, ++counts[52 + byte - '0']);
    }
  }
  // A run that only rises or falls is a table ($00, $10, $20 ...).
  if (length < 4 || rises || falls) return false;
  if (letters == 0) {  // numbers: "2061", "22409   70249"
    // "0000" fails because one digit four times exceeds max(2, 4 / 2) = 2; "2061" passes.
    return digits + spaces == length && 2 * digits >= length &&
           most_digit <= std::max(2u, digits / 2);
  }
  return letters >= 2 && 3 * (letters + digits + spaces) >= 2 * length &&
         most_letter <= std::max(2u, letters / 2);
}

std::vector<bool> read_through_index(const Analysis& analysis, ByteView image) {
  const uint32_t span = analysis.span();
  std::vector<bool> held(span, false);
  uint32_t until = 0;  // every reach so far ends here or before
  for (uint32_t base : indexed_bases(analysis, image)) {
    // Starting at the furthest point already reached skips bytes an earlier base marked, while the
    // 256-byte limit still counts from this base.
    uint32_t at = std::max(base, until);
    for (; at < span && at - base < 256; ++at) {
      Role role = analysis.role_at(at);
      if (role == Role::Opcode || role == Role::Operand) break;
      held[at] = true;
    }
    until = std::max(until, at);
  }
  return held;
}
