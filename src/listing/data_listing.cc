#include "listing/data_listing.h"

#include "base/output.h"

namespace {

// What the two notations write: the header in two pieces, a byte line in
// two pieces.
struct DataNotation {
  const char* header;
  const char* header_comment;
  const char* byte;
  const char* byte_comment;
};

const DataNotation kListing = {
    "\r\n#org $%04X, $%08X, $%02X", "\t\t;; \r\n", "\t\t\t#byte $%02X",
    "\t\t\t;; %04X %08X\t;; \r\n"};

const DataNotation kCa65 = {
    "\r\n.org $%04X\t\t; file offset $%08X, $%02X bytes", "\r\n",
    "\t\t\t.byte $%02X", "\t\t\t; %04X %08X\t;; \r\n"};

}  // namespace

bool list_data(Job& job) {
  if (!job.loaded) return false;
  const DataNotation& notation = job.ca65 ? kCa65 : kListing;
  job.cursor = job.start;
  emit(job.output.get(), notation.header, job.org, job.start,
       job.finish - job.start);
  emit(job.output.get(), "%s", notation.header_comment);
  uint32_t image_size = static_cast<uint32_t>(job.image_size);
  while (job.start < job.finish && job.cursor < image_size) {
    emit(job.output.get(), notation.byte, job.image[job.cursor]);
    emit(job.output.get(), notation.byte_comment, job.org, job.cursor);
    ++job.start;
    ++job.cursor;
    ++job.org;
  }
  return true;
}
