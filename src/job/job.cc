#include "job/job.h"

#include <cstring>

#include "job/output.h"

Job& the_job() {
  static Job job;
  return job;
}

void reset_job(Job& job) {
  job.loaded = job.mode_6502 = job.mode_r3000a = 0;
  job.labels = job.comments = job.addresses = job.data_mode = 0;
  if (job.output != nullptr) {
    close_stream(job.output);
    job.output = nullptr;
  }
  job.image.reset();
  job.image_size = 0;
  job.start = job.finish = job.cursor = job.org = 0;
  job.opcode = job.prev_opcode = 0;
  job.branch_count = job.jump_count = job.subroutine_count = 0;
}

void note_failure(Job& job, const char* cause) {
  size_t size = std::strlen(cause) + 1;
  job.failure_cause.reset(new char[size]);
  std::memcpy(job.failure_cause.get(), cause, size);
}
