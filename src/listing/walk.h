// The one rule by which every pass steps through the range.
#ifndef QUARNEL_LISTING_WALK_H_
#define QUARNEL_LISTING_WALK_H_

#include <cstdint>

#include "job/job.h"
#include "listing/opcode_table.h"

// True when the walk lists an instruction at `offset`: it begins below
// `finish` and all its bytes lie inside the image. Stores its class.
inline bool instruction_at(const Job& job, uint32_t offset,
                           InstructionClass* instruction_class) {
  uint32_t image_size = static_cast<uint32_t>(job.image_size);
  if (offset >= job.finish || offset >= image_size) return false;
  *instruction_class = class_of(job.image[offset]);
  return uint64_t{offset} + length_of(*instruction_class) <= image_size;
}

// Below this offset every instruction lies inside the image whole (three
// bytes can be read), so a pass there checks only `finish`.
inline uint32_t unchecked_end(const Job& job) {
  uint32_t image_size = static_cast<uint32_t>(job.image_size);
  uint32_t whole = image_size >= 2 ? image_size - 2 : 0;
  return job.finish < whole ? job.finish : whole;
}

// The word operand of the instruction at `offset`.
inline uint32_t word_at(const Job& job, uint32_t offset) {
  return job.image[offset + 1] + 256u * job.image[offset + 2];
}

// Where the branch at `address` with offset byte `displacement` goes, in
// unsigned 32-bit arithmetic (below 0 and past $FFFF are kept whole).
inline uint32_t branch_target(uint32_t address, uint8_t displacement) {
  return address + 2 + static_cast<uint32_t>(static_cast<int8_t>(displacement));
}

#endif  // QUARNEL_LISTING_WALK_H_
