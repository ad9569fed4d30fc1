/*
 * Writes a segment's bytes as text through LineWriter and the dialect's pieces: list_data gives a
 * header, then one line per byte with its address and file offset; list_part gives a titled
 * comment, then rows of up to sixteen hex values; both write only the bytes the image holds.
 */
#include "listing/data_listing.h"

#include <cstring>

namespace {

void write_byte_line(Output* output, const Dialect& dialect, uint8_t value,
                     uint32_t address, uint32_t offset) {
  LineWriter line(output);
  line.text(dialect.data_byte);
  line.hex(value, 2);
  line.text(dialect.data_comment);
  line.hex(address, 4);
  line.text(" ");
  line.hex(offset, 8);
  line.text(dialect.data_end);
}

}  // namespace

void list_data(Output* output, ByteView image, const Segment& segment,
               const Dialect& dialect) {
  // The count is the range as given, modulo 2^8 digits: a reversed range
  // shows its wrapped difference.
  emit(output, dialect.data_header, segment.address, segment.offset,
       segment.size);
  emit(output, "%s", dialect.data_header_end);
  uint32_t count = segment.bytes_in(image.size);
  for (uint32_t i = 0; i < count; ++i) {
    write_byte_line(output, dialect, image.bytes[segment.offset + i],
                    segment.address + i, segment.offset + i);
  }
}

void list_part(Output* output, ByteView image, const Segment& segment,
               const Dialect& dialect, const char* title) {
  {
    // The braces end this LineWriter before the rows open their own.
    LineWriter line(output);
    line.text("\r\n\r\n");
    line.text(dialect.comment);
    line.chars(title, std::strlen(title));
    line.text(", file offset $");
    line.hex(segment.offset, 8);
  }
  uint32_t count = segment.bytes_in(image.size);
  // For 20 bytes, rows start at 0 and 16, the second holding four values.
  for (uint32_t row = 0; row < count; row += 16) {
    LineWriter line(output);
    line.text("\r\n\t\t\t");
    line.text(dialect.byte);
    for (uint32_t i = row; i < count && i < row + 16; ++i) {
      // The first value follows the "$" that ends dialect.byte; later ones bring their own ", $".
      if (i > row) line.text(", $");
      line.hex(image.bytes[segment.offset + i], 2);
    }
  }
}
