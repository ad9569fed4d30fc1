/*
 * Checks read_hex_value on prefixes, signs, white space, stray suffixes and overflow, starting
 * each case from a sentinel.
 */
#include "run/hex_value.h"

#include <gtest/gtest.h>

TEST(ReadHexValue, AcceptsHexWithTheUsualPrefixes) {
  const uint32_t kUnchanged = 0xABCD;
  const struct {
    const char* text;
    uint32_t value;
  } cases[] = {
      {"8000", 0x8000},
      {"0x8000", 0x8000},
      {"0X8000", 0x8000},
      {"c000", 0xC000},
      {"C000", 0xC000},
      {"8000h", 0x8000},
      {"$8000", 0x8000},
      {"$c000", 0xC000},
      {"-$10", 0xFFFFFFF0},
      {"$", kUnchanged},
      {"$$10", kUnchanged},
      {"$0x10", 0},
      {"$ 10", kUnchanged},
      {"-10", 0xFFFFFFF0},
      {"+10", 0x10},
      {"0x", 0},
      {"0xg", 0},
      {"zz", kUnchanged},
      {"", kUnchanged},
      {"-", kUnchanged},
      {"- 5", kUnchanged},
      {" \t\n10", 0x10},
      {"-0x10", 0xFFFFFFF0},
      {"FFFFFFFF", 0xFFFFFFFF},
      {"000000000010", 0x10},
      {"123456789", kUnchanged},
      {"100000000", kUnchanged},
      {"x10", kUnchanged},
  };
  for (const auto& c : cases) {
    uint32_t value = kUnchanged;
    bool read = read_hex_value(c.text, &value);
    EXPECT_EQ(value, c.value) << '"' << c.text << '"';
    // A case expecting the sentinel must fail. "$0x10" reads 0 because "$" is taken before the
    // digit 0 and reading stops at "x". "123456789" fails because it overflows 32 bits.
    EXPECT_EQ(read, c.value != kUnchanged) << '"' << c.text << '"';
  }
}
