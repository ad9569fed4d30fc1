#include "analysis/sweep.h"

namespace {

// One walk, with or without labels: a label is a store at a random place,
// which a listing without labels should not pay for.
template <bool kLabels>
void walk(ByteView image, const Segment& segment, InstructionSet set,
          Analysis* analysis) {
  const DecodeTable& table = decode_tables[static_cast<int>(set)];
  uint32_t offset = segment.offset;
  uint32_t address = segment.address;
  Instruction instruction;
  while (offset < segment.end() && offset < image.size) {
    uint32_t position = offset - segment.offset;
    if (!decode(image, offset, address, &instruction, set)) {
      // It runs past the image: marked over the bytes there are.
      uint32_t length = table.rows[image.bytes[offset]].length;
      uint32_t there = image.size - offset;
      analysis->mark_instruction(position, length < there ? length : there);
      return;
    }
    if (kLabels) {
      analysis->mark_in_walk(position);
      analysis->add_label(instruction.target, label_of(instruction.flow));
    } else {
      analysis->mark_in_walk_unlabelled(position);
    }
    offset += instruction.length;
    address += instruction.length;
  }
}

}  // namespace

Analysis sweep(ByteView image, const Segment& segment, bool labels,
               InstructionSet set) {
  Analysis analysis(segment, image.size);
  analysis.set_instruction_set(set);
  if (labels) {
    walk<true>(image, segment, set, &analysis);
  } else {
    walk<false>(image, segment, set, &analysis);
  }
  analysis.finish();
  return analysis;
}
