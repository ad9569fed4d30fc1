/*
 * Checks sweep() against hand-worked cases and against a separate plain walk over random images.
 * Both must agree on the instruction starts, the labels inside the segment's span, and the sorted
 * list of targets outside it. Found gathers these from an Analysis through read_back, or straight
 * from the bytes through reference.
 */
#include "analysis/sweep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <vector>

namespace {

// Everything a sweep says: instruction starts (positions), labels at
// addresses inside the span, and the outside list.
struct Found {
  std::vector<uint32_t> starts;
  std::map<uint32_t, uint8_t> inside;
  std::vector<uint64_t> outside;

  bool operator==(const Found& other) const {
    return starts == other.starts && inside == other.inside &&
           outside == other.outside;
  }
};

Found read_back(const Analysis& analysis) {
  Found found;
  for (uint32_t position = 0; position < analysis.span(); ++position) {
    if (analysis.role_at(position) == Role::Opcode) {
      found.starts.push_back(position);
    }
    // inside is keyed by CPU address, so it compares directly with reference, which keys it by
    // target.
    if (analysis.labels_at(position) != 0) {
      found.inside[analysis.segment().address + position] =
          analysis.labels_at(position);
    }
  }
  found.outside = analysis.outside_labels();
  return found;
}

// The plainest walk there is, written apart from the decoder.
Found reference(const std::vector<uint8_t>& image, const Segment& segment) {
  Found found;
  uint32_t span = segment.bytes_in(static_cast<uint32_t>(image.size()));
  std::set<uint64_t> outside;
  for (uint32_t cursor = segment.offset;
       cursor < segment.end() && cursor < image.size();) {
    uint8_t opcode = image[cursor];
    InstructionClass instruction_class =
        class_of(opcode, InstructionSet::Documented);
    uint32_t length = length_of(instruction_class);
    found.starts.push_back(cursor - segment.offset);
    // An instruction that runs past the image still counts as a start, as sweep marks it, but it
    // labels nothing.
    if (cursor + length > image.size()) break;
    uint32_t address = segment.address + (cursor - segment.offset);
    // Only three-byte instructions carry a word. A branch's target is its address plus 2 plus the
    // signed offset: D0 FE at $8003 gives $8003.
    uint32_t word = length == 3 ? image[cursor + 1] | image[cursor + 2] << 8 : 0;
    uint8_t kind = 0;
    uint32_t target = word;
    if (instruction_class == InstructionClass::Relative) {
      kind = kBranchLabel;
      target = address + 2 + static_cast<int8_t>(image[cursor + 1]);
    } else if (instruction_class == InstructionClass::Subroutine) {
      kind = kSubroutineLabel;
    } else if (instruction_class == InstructionClass::Jump ||
               instruction_class == InstructionClass::JumpIndirect) {
      kind = kJumpLabel;
    }
    // The distance is unsigned, so a target below the segment's address wraps to a large value and
    // falls outside the span.
    if (kind != 0 && target - segment.address < span) {
      found.inside[target] |= kind;
    } else if (kind != 0 && target <= 0xFFFFFF) {
      outside.insert(uint64_t{target} << 8 | kind);
    }
    cursor += length;
  }
  found.outside.assign(outside.begin(), outside.end());
  return found;
}

Segment segment_of(uint32_t start, uint32_t finish, uint32_t org) {
  return map_range(start, finish, org).segments[0];
}

}  // namespace

TEST(Sweep, FindsStartsAndLabels) {
  // In the JMP ($0200) / JMP $0200 case, both give $0200 as a jump label, and it is listed once.
  const struct {
    std::vector<uint8_t> bytes;
    uint32_t finish, org;
    Found expected;
  } cases[] = {
      {{0x20, 0x00, 0x80, 0xD0, 0xFE, 0x60},
       6, 0x8000,
       {{0, 3, 5}, {{0x8000, kSubroutineLabel}, {0x8003, kBranchLabel}}, {}}},
      {{0x6C, 0x00, 0x02, 0x4C, 0x00, 0x02},
       6, 0x8000,
       {{0, 3}, {}, {uint64_t{0x200} << 8 | kJumpLabel}}},
      // Below address 0 the target is kept whole, past ca65's reach.
      {{0xD0, 0xF0}, 2, 0, {{0}, {}, {}}},
      {{0xEA, 0xEA, 0xD0, 0x10}, 4, 0xFFFC,
       {{0, 1, 2}, {}, {uint64_t{0x10010} << 8 | kBranchLabel}}},
      // An illegal opcode is one byte: the JSR behind it is found.
      {{0x02, 0x20, 0x34, 0x12}, 4, 0,
       {{0, 1}, {}, {uint64_t{0x1234} << 8 | kSubroutineLabel}}},
      // The JSR at FINISH - 1 takes the two bytes behind it.
      {{0xEA, 0x20, 0x01, 0x00}, 2, 0, {{0, 1}, {{1, kSubroutineLabel}}, {}}},
      // A JSR past the image is marked but labels nothing.
      {{0x20, 0x00, 0x80, 0x20, 0x34}, 100, 0,
       {{0, 3}, {}, {uint64_t{0x8000} << 8 | kSubroutineLabel}}},
      {{0x20, 0x00, 0x80}, 1, 2, {{}, {}, {}}},  // START 2 FINISH 1
  };
  for (const auto& c : cases) {
    // Only the last case, with a finish of 1, starts at 2; every other case starts at 0.
    uint32_t start = c.bytes[0] == 0x20 && c.finish == 1 ? 2 : 0;
    Segment segment = segment_of(start, c.finish, c.org);
    ByteView image{c.bytes.data(), static_cast<uint32_t>(c.bytes.size())};
    Found found =
        read_back(sweep(image, segment, true, InstructionSet::Documented));
    EXPECT_EQ(found.starts, c.expected.starts);
    EXPECT_EQ(found.inside, c.expected.inside);
    EXPECT_EQ(found.outside, c.expected.outside);
  }
}

TEST(Sweep, WithoutLabelsMarksOnlyStarts) {
  // JSR $0000 and JMP $0000 both target inside the span, yet without labels nothing is recorded.
  const std::vector<uint8_t> bytes = {0x20, 0x00, 0x00, 0x4C, 0x00, 0x00};
  Analysis analysis =
      sweep(ByteView{bytes.data(), 6}, segment_of(0, 6, 0), false,
            InstructionSet::Documented);
  Found found = read_back(analysis);
  EXPECT_EQ(found.starts, (std::vector<uint32_t>{0, 3}));
  EXPECT_TRUE(found.inside.empty());
  EXPECT_TRUE(found.outside.empty());
}

// Random images, ranges and origins against the reference walk.
TEST(Sweep, AgreesWithAPlainWalk) {
  std::mt19937 random(6502);
  for (int round = 0; round < 3000; ++round) {
    std::vector<uint8_t> image(1 + random() % 400);
    for (uint8_t& byte : image) byte = static_cast<uint8_t>(random());
    uint32_t size = static_cast<uint32_t>(image.size());
    // Start and finish may lie past the image's end. Every third origin sits within 512 bytes
    // below $FFFF, so targets can pass $FFFF.
    uint32_t start = random() % (size + 4);
    uint32_t finish = random() % (size + 8);
    uint32_t org = round % 3 == 0 ? 0xFFFF - random() % 512 : random() % 0x10000;
    Segment segment = segment_of(start, finish, org);
    Found found =
        read_back(sweep(ByteView{image.data(), size}, segment, true,
                             InstructionSet::Documented));
    ASSERT_TRUE(found == reference(image, segment))
        << "round " << round << ": START " << start << " FINISH " << finish
        << " ORG " << org;
  }
}
