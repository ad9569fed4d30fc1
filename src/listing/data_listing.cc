#include "listing/data_listing.h"

#include "base/output.h"

namespace {

// What the two notations write differently.
struct DataNotation {
  const char* header;  // a format: address, offset, count
  const char* header_end;
  FixedText byte;     // "\t\t\t#byte $", then the value
  FixedText comment;  // opens the address column
};

constexpr DataNotation kListing = {"\r\n#org $%04X, $%08X, $%02X",
                                   "\t\t;; \r\n", "\t\t\t#byte $", "\t\t\t;; "};

constexpr DataNotation kCa65 = {
    "\r\n.org $%04X\t\t; file offset $%08X, $%02X bytes", "\r\n",
    "\t\t\t.byte $", "\t\t\t; "};

void write_byte_line(const Job& job, const DataNotation& notation) {
  LineWriter line(job.output.get());
  line.text(notation.byte);
  line.hex(job.image[job.cursor], 2);
  line.text(notation.comment);
  line.hex(job.org, 4);
  line.text(" ");
  line.hex(job.cursor, 8);
  line.text("\t;; \r\n");
}

}  // namespace

void list_data(Job& job) {
  const DataNotation& notation = job.ca65 ? kCa65 : kListing;
  job.cursor = job.start;
  emit(job.output.get(), notation.header, job.org, job.start,
       job.finish - job.start);
  emit(job.output.get(), "%s", notation.header_end);
  uint32_t image_size = static_cast<uint32_t>(job.image_size);
  while (job.start < job.finish && job.cursor < image_size) {
    write_byte_line(job, notation);
    ++job.start;
    ++job.cursor;
    ++job.org;
  }
}
