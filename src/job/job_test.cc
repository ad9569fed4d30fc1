/*
 * Fills a job with non-default values, resets it twice and checks that every flag, position, count
 * and text is cleared while output_dir, base_name and the target arrays survive. An untouched job
 * must reset without anything to close.
 */
#include "job/job.h"

#include <gtest/gtest.h>

#include <cstring>


TEST(ResetJob, ClearsEverythingButNamesAndTargets) {
  Job job;
  job.image.reset(new uint8_t[4]());
  job.image_size = 4;
  job.output_dir.reset(new char[5]);
  std::strcpy(job.output_dir.get(), "roms");
  job.base_name.reset(new char[5]);
  std::strcpy(job.base_name.get(), "game");
  // A target array whose count of 1 is set below; the count is cleared, but the array must stay
  // allocated.
  job.subroutine_targets.reset(new uint32_t[1]{0x8000});
  job.start = job.finish = job.cursor = job.org = 7;
  job.opcode = job.prev_opcode = 0x60;
  job.loaded = job.mode_6502 = job.data_mode = job.labels = 1;
  job.comments = job.addresses = 1;
  job.branch_count = job.jump_count = job.subroutine_count = 1;
  job.image_path = "game.nes";
  job.output_keyword = "OUT";
  job.output_path = "x.s";
  job.failure_cause = "no ROM";

  reset_job(job);
  reset_job(job);  // finds nothing left to close or release

  EXPECT_EQ(job.output, nullptr);
  EXPECT_EQ(job.image, nullptr);
  EXPECT_EQ(job.image_size, 0);
  // ORing the fields lets one check prove all of them zero.
  EXPECT_EQ(job.start | job.finish | job.cursor | job.org, 0u);
  EXPECT_EQ(job.opcode | job.prev_opcode, 0);
  EXPECT_EQ(job.loaded | job.mode_6502 | job.mode_r3000a | job.data_mode |
                job.labels | job.comments | job.addresses,
            0);
  EXPECT_EQ(job.branch_count | job.jump_count | job.subroutine_count, 0u);
  EXPECT_STREQ(job.output_dir.get(), "roms");
  EXPECT_STREQ(job.base_name.get(), "game");
  EXPECT_NE(job.subroutine_targets, nullptr);
  EXPECT_EQ(job.image_path + job.output_path + job.failure_cause, "");
  EXPECT_EQ(job.output_keyword, nullptr);
}

TEST(ResetJob, UntouchedJobIsEmpty) {
  Job job;
  EXPECT_EQ(job.start | job.finish | job.cursor | job.org, 0u);
  reset_job(job);
  EXPECT_EQ(job.output, nullptr);
}
