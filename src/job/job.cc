/*
 * Returns a job to its empty state: closes and drops the output and image, zeroes every flag,
 * position and count, and clears paths and causes.
 */
#include "job/job.h"

void reset_job(Job& job) {
  job.loaded = job.mode_6502 = job.mode_r3000a = 0;
  job.labels = job.comments = job.addresses = job.data_mode = 0;
  job.ca65 = 0;
  job.output.reset();
  job.image.reset();
  job.image_size = 0;
  job.start = job.finish = job.cursor = job.org = 0;
  job.opcode = job.prev_opcode = 0;
  job.branch_count = job.jump_count = job.subroutine_count = 0;
  job.image_path.clear();
  job.image_identity = platform::FileIdentity{};
  job.image_identity_error = 0;
  job.output_keyword = nullptr;
  job.output_path.clear();
  job.failure_cause.clear();
}
