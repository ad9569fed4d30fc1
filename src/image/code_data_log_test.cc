/*
 * Tests read_code_data_log on one four-byte ROM whose PRG and CHR counts are 3 and 1. The same
 * flags, written as an FCEUX log and as a Mesen CDLv2 log, must read to the expected format name,
 * PRG flags and CRC verdict. A file whose size fits neither layout is refused with a message that
 * names both sizes.
 */
#include "image/code_data_log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(CodeDataLog, ReadsBothFormats) {
  const std::vector<uint8_t> rom = {0xEA, 0x60, 0x00, 0x11};  // PRG 3, CHR 1
  uint32_t crc = crc32_of(ByteView{rom.data(), 4});
  // One flag byte per ROM byte, 3 + 1 = 4, with no header.
  std::vector<uint8_t> fceux = {0x01, 0x03, 0x02, 0x02};
  // The Mesen layout traced here: the five signature bytes, then the ROM's CRC-32 least
  // significant byte first, then one flag byte per PRG and CHR byte, 13 bytes in all.
  std::vector<uint8_t> mesen = {'C', 'D', 'L', 'v', '2',
                                uint8_t(crc), uint8_t(crc >> 8),
                                uint8_t(crc >> 16), uint8_t(crc >> 24),
                                0x09, 0x01, 0x06, 0x00};
  const struct {
    std::vector<uint8_t> file;
    const char* format;
    std::vector<uint8_t> prg;
  } cases[] = {
      {fceux, "FCEUX", {kLoggedCode, kLoggedCode | kLoggedData, kLoggedData}},
      // Mesen's 0x04 and 0x08 are entries; FCEUX's other bits mean
      // something else and are not read.
      {mesen, "Mesen CDLv2",
       {kLoggedCode | kLoggedEntry, kLoggedCode, kLoggedData | kLoggedEntry}},
  };
  for (const auto& c : cases) {
    CodeDataLog log;
    platform::Problem problem;
    ASSERT_TRUE(read_code_data_log(
        ByteView{c.file.data(), uint32_t(c.file.size())}, "g.cdl", 3, 1,
        ByteView{rom.data(), 4}, &log, &problem))
        << problem.message();
    EXPECT_STREQ(log.format, c.format);
    EXPECT_EQ(log.prg, c.prg);
    EXPECT_TRUE(log.crc_matches);
  }
  mesen[5] ^= 1;  // made of another ROM: read, with a warning
  CodeDataLog log;
  platform::Problem problem;
  EXPECT_TRUE(read_code_data_log(ByteView{mesen.data(), 13}, "g.cdl", 3, 1,
                                 ByteView{rom.data(), 4}, &log, &problem));
  EXPECT_FALSE(log.crc_matches);
}

TEST(CodeDataLog, RefusesASizeThatFitsNeither) {
  const std::vector<uint8_t> rom(8, 0);
  const std::vector<uint8_t> file(5, 1);
  CodeDataLog log;
  platform::Problem problem;
  EXPECT_FALSE(read_code_data_log(ByteView{file.data(), 5}, "g.cdl", 4, 4,
                                  ByteView{rom.data(), 8}, &log, &problem));
  EXPECT_EQ(problem.message(),
            "cannot use the code/data log \"g.cdl\": it holds 5 bytes, but a "
            "FCEUX log of this ROM holds 8");
  // Pins crc32_of to the standard CRC-32 check value of the nine ASCII digits.
  EXPECT_EQ(crc32_of(ByteView{reinterpret_cast<const uint8_t*>("123456789"),
                              9}),
            0xCBF43926u);
}
