#include "analysis/bank_evidence.h"

#include <gtest/gtest.h>

#include <vector>

#include "image/code_data_log.h"

namespace {

const uint32_t kBank = 0x4000;

// Writes `bytes` at `position` of bank `bank` of `prg`.
void put(std::vector<uint8_t>* prg, uint32_t bank, uint32_t position,
         const std::vector<uint8_t>& bytes) {
  std::copy(bytes.begin(), bytes.end(), prg->begin() + bank * kBank + position);
}

// Routines of their own at $x100, $x200, $x300 of the window at `high`
// (high byte), called from the bank's first bytes, and a call to $8010.
void calls_own_routines(std::vector<uint8_t>* prg, uint32_t bank,
                        uint8_t high) {
  put(prg, bank, 0, {0x20, 0x00, uint8_t(high + 1), 0x20, 0x00,
                     uint8_t(high + 2), 0x20, 0x00, uint8_t(high + 3), 0x20,
                     0x10, 0x80, 0x60});
  for (uint32_t page = 1; page <= 3; ++page) {
    put(prg, bank, page * 0x100, {0xE6, 0x10, 0xA9, 0x01, 0x60});
  }
}

// Three 16 KiB MMC1 banks as the layout maps them: 0 and 1 switched at
// $8000, 2 fixed at $C000.
std::vector<Listed> banks() {
  std::vector<Listed> listed(3);
  for (uint32_t bank = 0; bank < 3; ++bank) {
    Segment& segment = listed[bank].segment;
    segment.content = Segment::PrgBank;
    segment.bank = bank;
    segment.offset = bank * kBank;
    segment.size = kBank;
    segment.switched = bank < 2;
    segment.address = bank < 2 ? 0x8000 : 0xC000;
    segment.placed = bank < 2 ? kSwitchedHere : kFixedHere;
  }
  return listed;
}

TEST(BankEvidence, MovesATestBankWhereItsCallsAndVectorsLand) {
  std::vector<uint8_t> prg(3 * kBank, 0xFF);
  calls_own_routines(&prg, 0, 0x80);  // runs at $8000
  calls_own_routines(&prg, 1, 0xC0);  // runs at $C000
  put(&prg, 1, 0x2200, {0x78, 0x20, 0x00, 0xC0, 0x4C, 0x04, 0xE2});
  put(&prg, 1, kBank - 6, {0x00, 0xE2, 0x00, 0xE2, 0x00, 0xE2});
  std::vector<Listed> listed = banks();
  place_banks_by_own_code(ByteView{prg.data(), uint32_t(prg.size())}, 1,
                          PrgLog{}, InstructionSet::Documented, &listed);
  EXPECT_EQ(listed[0].segment.address, 0x8000u);
  EXPECT_FALSE(listed[0].segment.switched);  // alone at $8000 now
  EXPECT_STREQ(listed[0].segment.placed, kFixedHere);
  EXPECT_EQ(listed[1].segment.address, 0xC000u);
  EXPECT_STREQ(listed[1].segment.placed,
               "where its own calls, jumps and vectors land");
  EXPECT_TRUE(listed[2].segment.switched);
  EXPECT_STREQ(listed[2].segment.placed, kSwitchedHere);
}

TEST(BankEvidence, LeavesBanksThatRanOrHaveNoClearEvidence) {
  std::vector<uint8_t> prg(3 * kBank, 0xFF);
  calls_own_routines(&prg, 1, 0xC0);
  PrgLog log;
  log.present = true;
  log.log.prg.assign(prg.size(), 0);
  log.log.prg[kBank + 0x2000] = kLoggedCode;  // bank 1 ran
  for (const PrgLog& seen : {log, PrgLog{}}) {
    std::vector<Listed> listed = banks();
    if (!seen.present) listed[1].segment.by_hand = true;
    place_banks_by_own_code(ByteView{prg.data(), uint32_t(prg.size())}, 1,
                            seen, InstructionSet::Documented, &listed);
    EXPECT_EQ(listed[1].segment.address, 0x8000u);
  }
  // Three calls of its own and no vectors are too little.
  std::vector<Listed> listed = banks();
  place_banks_by_own_code(ByteView{prg.data(), uint32_t(prg.size())}, 1,
                          PrgLog{}, InstructionSet::Documented, &listed);
  EXPECT_EQ(listed[1].segment.address, 0x8000u);
  // A mapper with one window for its switched banks moves nothing.
  calls_own_routines(&prg, 0, 0xC0);
  put(&prg, 0, kBank - 6, {0x00, 0xC0, 0x00, 0xC0, 0x00, 0xC0});
  listed = banks();
  place_banks_by_own_code(ByteView{prg.data(), uint32_t(prg.size())}, 2,
                          PrgLog{}, InstructionSet::Documented, &listed);
  EXPECT_EQ(listed[0].segment.address, 0x8000u);
}

}  // namespace
