/*
 * Tests the two target passes by building a Job over a few bytes, running count_targets and then
 * collect_targets, and comparing the subroutine, branch and jump arrays in walk order, duplicates
 * kept. The cases also cover branch targets that leave 16 bits, an instruction that runs past
 * finish, one that runs past the image, and a reversed range.
 */
#include "listing/label_targets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A job over `bytes` listing all of them from address `org`.
Job job_over(const std::vector<uint8_t>& bytes, uint32_t org) {
  Job job;
  job.image.reset(new uint8_t[bytes.size()]);
  std::copy(bytes.begin(), bytes.end(), job.image.get());
  job.image_size = static_cast<int32_t>(bytes.size());
  job.finish = static_cast<uint32_t>(bytes.size());
  job.org = org;
  job.loaded = 1;
  return job;
}

std::vector<uint32_t> entries(const std::unique_ptr<uint32_t[]>& array,
                              uint32_t count) {
  // A zero count leaves the array null, so it is never read.
  if (count == 0) return {};
  return std::vector<uint32_t>(array.get(), array.get() + count);
}

struct Targets {
  std::vector<uint32_t> subroutines, branches, jumps;
};

Targets targets_of(Job& job) {
  // collect_targets needs the counts from count_targets, so the order matters; the checks below
  // hold it to leaving an array null exactly when its count is 0.
  count_targets(job);
  EXPECT_TRUE(collect_targets(job));
  EXPECT_EQ(job.subroutine_count == 0, job.subroutine_targets == nullptr);
  EXPECT_EQ(job.branch_count == 0, job.branch_targets == nullptr);
  EXPECT_EQ(job.jump_count == 0, job.jump_targets == nullptr);
  return Targets{entries(job.subroutine_targets, job.subroutine_count),
                 entries(job.branch_targets, job.branch_count),
                 entries(job.jump_targets, job.jump_count)};
}

}  // namespace

TEST(LabelTargets, CollectsInWalkOrderWithDuplicates) {
  const struct {
    std::vector<uint8_t> bytes;
    uint32_t org;
    Targets expected;
  } cases[] = {
      {{0x20, 0x00, 0x80, 0xD0, 0xFE, 0x60}, 0x8000, {{0x8000}, {0x8003}, {}}},
      {{0x20, 0x00, 0xC0, 0x20, 0x00, 0xC0},
       0x8000,
       {{0xC000, 0xC000}, {}, {}}},
      {{0x6C, 0x00, 0x02, 0x4C, 0x00, 0x02}, 0x8000, {{}, {}, {0x200, 0x200}}},
      {{0xD0, 0xF0}, 0, {{}, {0xFFFFFFF2}, {}}},
      {{0xEA, 0xEA, 0xD0, 0x10}, 0xFFFC, {{}, {0x10010}, {}}},
      // An illegal opcode is one byte: the JSR behind it is found.
      {{0x02, 0x20, 0x34, 0x12}, 0, {{0x1234}, {}, {}}},
      {{0xEA, 0x60}, 0, {{}, {}, {}}},
  };
  // A branch target is the address after the two-byte branch plus its signed offset, kept in 32
  // bits: D0 F0 at 0 gives 2 - 16 = 0xFFFFFFF2, and D0 10 at 0xFFFE gives 0x10010.
  for (const auto& c : cases) {
    Job job = job_over(c.bytes, c.org);
    Targets found = targets_of(job);
    EXPECT_EQ(found.subroutines, c.expected.subroutines);
    EXPECT_EQ(found.branches, c.expected.branches);
    EXPECT_EQ(found.jumps, c.expected.jumps);
    EXPECT_EQ(job.start, 0u);
    EXPECT_EQ(job.org, c.org);
  }
}

TEST(LabelTargets, LastInstructionMayRunPastFinish) {
  Job job = job_over({0xEA, 0x20, 0x34, 0x12}, 0);
  job.finish = 2;  // the JSR at finish - 1 takes the two bytes behind it
  Targets found = targets_of(job);
  EXPECT_EQ(found.subroutines, std::vector<uint32_t>{0x1234});
  // The walk ends at 4, the JSR's offset 1 plus its 3 bytes.
  EXPECT_EQ(job.cursor, 4u);
}

TEST(LabelTargets, StopsBeforeAnInstructionPastTheImage) {
  Job job = job_over({0x20, 0x00, 0x80, 0x20, 0x34}, 0);
  job.finish = 100;
  // Only two bytes follow the second JSR at offset 3, so it is dropped even though finish lies far
  // beyond.
  Targets found = targets_of(job);
  EXPECT_EQ(found.subroutines, std::vector<uint32_t>{0x8000});
}

TEST(LabelTargets, EmptyOrReversedRangeCollectsNothing) {
  Job job = job_over({0x20, 0x00, 0x80}, 0);
  job.start = job.cursor = 2;
  job.finish = 1;
  Targets found = targets_of(job);
  EXPECT_TRUE(found.subroutines.empty());
  // With finish below cursor the walk never starts, and cursor stays at 2.
  EXPECT_EQ(job.cursor, 2u);
}
