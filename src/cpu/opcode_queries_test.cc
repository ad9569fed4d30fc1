/*
 * Checks the opcode table's queries by listing every opcode byte each one accepts and comparing
 * that text with the expected list. It also checks the branch conditions looked up by operation.
 */
#include <gtest/gtest.h>

#include <string>

#include "cpu/opcode_table.h"

namespace {

// The opcodes for which `query` holds, as two hex digits each.
template <typename Query>
std::string opcodes_where(const Query& query) {
  std::string found;
  const char kDigits[] = "0123456789ABCDEF";
  for (int opcode = 0; opcode < 256; ++opcode) {
    if (!query(static_cast<uint8_t>(opcode))) continue;
    // Writes the high digit, then the low one, then a space, so $1A adds "1A " and the string ends
    // with a space.
    found += kDigits[opcode >> 4];
    found += kDigits[opcode & 15];
    found += ' ';
  }
  return found;
}

}  // namespace

// Each question asked of the table, over every opcode.
TEST(OpcodeQueries, EveryOpcodeAnswersAsTheRowsSay) {
  const InstructionSet nmos = InstructionSet::WithUnofficial;
  const InstructionSet cmos = InstructionSet::Cmos65C02;
  EXPECT_EQ(opcodes_where(assembles_to_another_opcode),
            "1A 2B 34 3A 3C 44 54 5A 5C 64 74 7A 7C 82 89 C2 D4 DA DC E2 EB "
            "F4 FA FC ");
  // The same six documented absolute INC, DEC and shift opcodes must come back with unofficial
  // opcodes and with the 65C02, whose TSB and TRB stay out.
  for (InstructionSet set : {nmos, cmos}) {
    EXPECT_EQ(opcodes_where([set](uint8_t opcode) {
                return steps_or_shifts_absolute(opcode, set);
              }),
              "0E 2E 4E 6E CE EE ");
  }
  EXPECT_EQ(opcodes_where(is_documented_nop), "EA ");
  // On the 65C02, JMP (abs,X) at $7C counts as well as JMP (ptr).
  EXPECT_EQ(opcodes_where([cmos](uint8_t opcode) {
              return jumps_through_pointer(opcode, cmos);
            }),
            "6C 7C ");
  EXPECT_EQ(opcode_for(Operation::RTS, InstructionClass::Return), 0x60);
}

// What a branch waits for, from its operation.
TEST(OpcodeQueries, BranchConditions) {
  EXPECT_EQ(facts_of(Operation::BNE).condition, Condition::FlagClear);
  EXPECT_EQ(facts_of(Operation::BNE).condition_flag, kFlagZero);
  EXPECT_EQ(facts_of(Operation::BCS).condition, Condition::FlagSet);
  EXPECT_EQ(facts_of(Operation::BCS).condition_flag, kFlagCarry);
  EXPECT_EQ(facts_of(Operation::BRA).condition, Condition::Always);
  EXPECT_EQ(facts_of(Operation::BBS).condition, Condition::BitSet);
  EXPECT_FALSE(is_branch(Operation::JMP));
}
