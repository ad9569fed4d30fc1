/*
 * Checks read_nes_header and map_nes against built files: PRG banks for several mappers land at
 * the expected offsets, sizes, addresses and switched flags, a lone 16 KiB bank follows its reset
 * vector, and files that are not iNES files get exact messages. Each map is compared as one
 * compact string of its PRG banks.
 */
#include "image/nes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Zero-pads the given header bytes to 16, then appends `body` bytes of $EA.
std::vector<uint8_t> file_of(std::vector<uint8_t> header, size_t body) {
  header.resize(16);
  header.resize(16 + body, 0xEA);
  return header;
}

// "offset size address bank switched" for each PRG bank.
std::string banks_of(const MemoryMap& map) {
  std::string text;
  char row[64];
  for (const Segment& segment : map.segments) {
    if (segment.content != Segment::PrgBank) continue;
    // Offset, size and address are printed in hex, the bank in decimal, and "s" marks a switched
    // bank.
    std::snprintf(row, sizeof row, "%X %X %X %u%s;", segment.offset,
                  segment.size, segment.address, segment.bank,
                  segment.switched ? "s" : "");
    text += row;
  }
  return text;
}

}  // namespace

TEST(NesHeader, BanksSitWhereTheMapperShowsThem) {
  const struct {
    std::vector<uint8_t> header;
    size_t body;
    const char* banks;
  } cases[] = {
      {{'N', 'E', 'S', 0x1A, 1, 1}, 0x6000, "10 4000 C000 0;"},
      {{'N', 'E', 'S', 0x1A, 2, 0}, 0x8000, "10 8000 8000 0;"},
      {{'N', 'E', 'S', 0x1A, 3, 0, 0x20}, 0xC000,  // UxROM
       "10 4000 8000 0s;4010 4000 8000 1s;8010 4000 C000 2;"},
      {{'N', 'E', 'S', 0x1A, 2, 0, 0x44}, 0x8200,  // MMC3, a trainer
       "210 2000 8000 0s;2210 2000 8000 1s;4210 2000 C000 2;6210 2000 E000 3;"},
      {{'N', 'E', 'S', 0x1A, 4, 0, 0x70}, 0x10000,  // AxROM
       "10 8000 8000 0s;8010 8000 8000 1s;"},
      {{'N', 'E', 'S', 0x1A, 3, 0}, 0xC000,  // NROM-368: all below $10000
       "10 C000 4000 0;"},
      {{'N', 'E', 'S', 0x1A, 4, 0, 0x20, 0x20}, 0x10000,  // BNROM
       "10 8000 8000 0s;8010 8000 8000 1s;"},
      {{'N', 'E', 'S', 0x1A, 4, 0, 0xB0}, 0x10000,  // Color Dreams
       "10 8000 8000 0s;8010 8000 8000 1s;"},
      {{'N', 'E', 'S', 0x1A, 4, 0, 0x20, 0x40}, 0x10000,  // GxROM
       "10 8000 8000 0s;8010 8000 8000 1s;"},
      // "DiskDude!" in bytes 7 to 15: byte 7's nibble is no mapper's.
      {{'N', 'E', 'S', 0x1A, 3, 0, 0x20, 'D', 'i', 's', 'k', 'D', 'u', 'd',
        'e', '!'},
       0xC000, "10 4000 8000 0s;4010 4000 8000 1s;8010 4000 C000 2;"},
      // NES 2.0: mapper bits 8-11 (unknown: as UxROM), size MSBs.
      {{'N', 'E', 'S', 0x1A, 2, 0, 0x10, 0x08, 0x01}, 0x8000,
       "10 4000 8000 0s;4010 4000 C000 1;"},
      // NES 2.0 exponent form: 2^14 × 1 bytes of PRG.
      {{'N', 'E', 'S', 0x1A, 14 << 2, 0, 0, 0x08, 0, 0x0F}, 0x4000,
       "10 4000 C000 0;"},
  };
  // Traced: the first case has 16 KiB of PRG whose $EA filler makes the reset vector $EAEA,
  // outside $8000-$BFFF, so the bank sits at $C000. The MMC3 case's trainer moves PRG to $210. The
  // NES 2.0 case makes mapper $101 from byte 8's low nibble and byte 6's high one; the table does
  // not know it, so its two 16 KiB banks follow UxROM, with bank 0 switched at $8000 and bank 1 at
  // $C000.
  for (const auto& c : cases) {
    std::vector<uint8_t> file = file_of(c.header, c.body);
    NesHeader header;
    platform::Problem problem;
    ASSERT_TRUE(read_nes_header(ByteView{file.data(), uint32_t(file.size())},
                                "g.nes", &header, &problem))
        << problem.message();
    // This flag is not checked here; the NES 2.0 case's mapper is unknown.
    bool known = true;
    EXPECT_EQ(banks_of(map_nes(
                  header, ByteView{file.data(), uint32_t(file.size())}, &known)),
              c.banks);
  }
}

// A lone 16 KiB bank shows at $8000 and $C000: it is listed where its
// reset vector points.
TEST(NesHeader, MirroredBankSitsWhereItsResetVectorPoints) {
  const struct {
    uint32_t mapper;
    uint8_t reset_high;
    const char* banks;
  } cases[] = {
      {0, 0x80, "10 4000 8000 0;"},  {0, 0xBF, "10 4000 8000 0;"},
      {0, 0xC0, "10 4000 C000 0;"},  {0, 0x7F, "10 4000 C000 0;"},
      {7, 0x80, "10 4000 8000 0;"},  {34, 0xE0, "10 4000 C000 0;"},
  };
  for (const auto& c : cases) {
    // The mapper's low nibble goes into byte 6's high nibble and its high nibble into byte 7, so
    // 34 gives $20 and $20.
    std::vector<uint8_t> file = file_of(
        {'N', 'E', 'S', 0x1A, 1, 0, uint8_t(c.mapper << 4),
         uint8_t(c.mapper & 0xF0)},
        0x4000);
    // The reset vector lies at bank offset $3FFC, four bytes from the bank's end. With a low byte
    // of 0, $BF gives $BF00, inside $8000-$BFFF, so the bank sits at $8000; $7F gives $7F00,
    // outside that range, so it sits at $C000.
    file[16 + 0x3FFC] = 0x00;
    file[16 + 0x3FFD] = c.reset_high;
    NesHeader header;
    platform::Problem problem;
    ASSERT_TRUE(read_nes_header(ByteView{file.data(), uint32_t(file.size())},
                                "g.nes", &header, &problem));
    bool known = false;
    EXPECT_EQ(banks_of(map_nes(
                  header, ByteView{file.data(), uint32_t(file.size())}, &known)),
              c.banks)
        << c.mapper << " " << int(c.reset_high);
    // Mappers 0, 7 and 34 must all be in the board table; mapper 7's 32 KiB banks shrink to this
    // lone 16 KiB one.
    EXPECT_TRUE(known);
  }
}

// The expected ends trace as follows: 28 is 16 header bytes plus 12; 16400 is 16 plus $4000,
// against the 16 + 32768 + 8192 bytes the header names; 40976 is 16 plus $A000, short once the
// 512-byte trainer is added. The exponent case names 2^0 × 1 byte of PRG and 2^40 bytes of CHR,
// the cap for exponent 61.
TEST(NesHeader, RefusesWhatIsNoINesFile) {
  const struct {
    std::vector<uint8_t> file;
    const char* message;
  } cases[] = {
      {{'N', 'E', 'S'},
       "\"g.nes\" is not an iNES file: it is shorter than a 16-byte header "
       "(offset 3)"},
      // NES 2.0 sizes in exponent form too large for any file.
      {file_of({'N', 'E', 'S', 0x1A, 0, 0xF7, 0, 0x9A, 2, 0xFF}, 12),
       "\"g.nes\" is not an iNES file: its header names 1 bytes of PRG and "
       "1099511627776 of CHR, but the file ends at 28 (offset 4)"},
      {file_of({'N', 'E', 'Z', 0x1A, 1}, 0x4000),
       "\"g.nes\" is not an iNES file: it does not begin with NES and $1A "
       "(offset 0)"},
      {file_of({'N', 'E', 'S', 0x1A, 0, 1}, 0x2000),
       "\"g.nes\" is not an iNES file: its header names no PRG ROM (offset 4)"},
      {file_of({'N', 'E', 'S', 0x1A, 2, 1}, 0x4000),
       "\"g.nes\" is not an iNES file: its header names 32768 bytes of PRG and "
       "8192 of CHR, but the file ends at 16400 (offset 4)"},
      {file_of({'N', 'E', 'S', 0x1A, 2, 1, 0x04}, 0xA000),
       "\"g.nes\" is not an iNES file: its header names a 512-byte trainer, "
       "32768 bytes of PRG and 8192 of CHR, but the file ends at 40976 "
       "(offset 4)"},
  };
  for (const auto& c : cases) {
    NesHeader header;
    platform::Problem problem;
    EXPECT_FALSE(read_nes_header(
        ByteView{c.file.data(), uint32_t(c.file.size())}, "g.nes", &header,
        &problem));
    EXPECT_EQ(problem.message(), c.message);
  }
}
