#include "listing/data_listing.h"

#include "job/output.h"

bool list_data(Job& job) {
  if (!job.loaded) return false;
  job.cursor = job.start;
  emit(job.output.get(), "\r\n#org $%04X, $%08X, $%02X", job.org, job.start,
       job.finish - job.start);
  emit(job.output.get(), "\t\t;; \r\n");
  uint32_t image_size = static_cast<uint32_t>(job.image_size);
  while (job.start < job.finish && job.cursor < image_size) {
    emit(job.output.get(), "\t\t\t#byte $%02X", job.image[job.cursor]);
    emit(job.output.get(), "\t\t\t;; %04X %08X\t;; \r\n", job.org, job.cursor);
    ++job.start;
    ++job.cursor;
    ++job.org;
  }
  return true;
}
