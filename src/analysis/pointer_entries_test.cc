/*
 * Checks that an address stored from two immediates into a zero-page pointer is traced as code
 * when a JMP goes through that pointer, and not when the pointer is only read through for data.
 */
#include "analysis/pointer_entries.h"

#include <gtest/gtest.h>

#include <vector>

#include "analysis/cartridge.h"

namespace {

// The role at `address` once `bytes` at $8000 are traced whole.
Role traced_role(const std::vector<uint8_t>& bytes, uint32_t address) {
  ByteView image{bytes.data(), static_cast<uint32_t>(bytes.size())};
  std::vector<Listed> listed;
  // One segment covers the whole image at $8000, so a role's position is its address minus $8000.
  listed.push_back(Listed{map_range(0, image.size, 0x8000).segments[0], {}});
  CartridgeOptions options;
  options.code = options.trace = options.labels = true;
  CartridgeReport report;
  analyse_cartridge(image, options, PrgLog(), &listed, &report);
  return listed[0].analysis->role_at(address - 0x8000);
}

std::vector<uint8_t> program(uint8_t jump_or_read) {
  // The immediates $12 and $80, stored at $21 and $22, make the pointer $8012, where the INX / RTS
  // sits.
  return {
      0xA9, 0x12, 0x85, 0x21,  // 8000 LDA #<8012 / STA $21
      0xA9, 0x80, 0x85, 0x22,  // 8004 LDA #>8012 / STA $22
      jump_or_read, 0x21, 0x00,  // 8008 JMP ($0021), or LDA ($21,X) / BRK
      0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
      0xE8, 0x60,  // 8012 INX / RTS
  };
}

}  // namespace

TEST(PointerEntries, AddressStoredForAJumpThroughRamIsCode) {
  EXPECT_EQ(traced_role(program(0x6C), 0x8012), Role::Opcode);
}

TEST(PointerEntries, PointerReadForDataGivesNoEntry) {
  // 0xA1 is LDA ($21,X): the same pointer, read for data.
  EXPECT_NE(traced_role(program(0xA1), 0x8012), Role::Opcode);
}
