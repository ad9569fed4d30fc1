#include "analysis/sweep.h"

Analysis sweep(ByteView image, const Segment& segment, bool labels) {
  Analysis analysis(segment, image.size);
  uint32_t offset = segment.offset;
  uint32_t address = segment.address;
  Instruction instruction;
  const uint8_t label_mask = labels ? 0xFF : 0;
  while (offset < segment.end() && offset < image.size) {
    uint32_t position = offset - segment.offset;
    if (!decode(image, offset, address, &instruction)) {
      // It runs past the image: marked over the bytes there are.
      uint32_t length = decode_table.rows[image.bytes[offset]].length;
      uint32_t there = image.size - offset;
      analysis.mark_instruction(position, length < there ? length : there);
      break;
    }
    analysis.mark_instruction(position, instruction.length);
    analysis.add_label(instruction.target,
                       label_of(instruction.flow) & label_mask);
    offset += instruction.length;
    address += instruction.length;
  }
  analysis.finish();
  return analysis;
}
