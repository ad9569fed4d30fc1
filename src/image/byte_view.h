// The bytes a pass may read.
#ifndef QUARNEL_IMAGE_BYTE_VIEW_H_
#define QUARNEL_IMAGE_BYTE_VIEW_H_

#include <cstdint>

// Offsets 0 to size - 1 of `bytes`; nothing past them is ever read.
struct ByteView {
  const uint8_t* bytes;
  uint32_t size;
};

#endif  // QUARNEL_IMAGE_BYTE_VIEW_H_
