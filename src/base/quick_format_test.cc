/*
 * Checks quick_format against snprintf on listing formats and checks what it refuses. The quick
 * helper formats into a 64-byte stack buffer with the given capacity, which must not exceed 64,
 * and turns a false result into "<refused>".
 */
#include "base/quick_format.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// The quick formatter's text, or "<refused>".
std::string quick(size_t capacity, const char* format, ...) {
  char out[64];
  size_t length = 0;
  va_list arguments;
  va_start(arguments, format);
  bool done = quick_format(out, capacity, &length, format, arguments);
  va_end(arguments);
  return done ? std::string(out, length) : "<refused>";
}

}  // namespace

TEST(QuickFormat, AgreesWithPrintfOnListingFormats) {
  const unsigned kValues[] = {0,     7,      0x2A,    0xFF,
                              0x100, 0xFFFF, 0x10000, 0xFFFFFFF2};
  const char* const kFormats[] = {
      "%s $%04X",     "#byte $%02X",   "\t\t\t;; %04X %08X\t;; ",
      "%s ($%02X),Y", "%s BRANCH%04X", "\r\nSUB%04X:\t",
      "%s #$%02X",    "100%% %X"};
  for (const char* format : kFormats) {
    for (unsigned value : kValues) {
      char expected[64];
      std::string shown(format);
      if (shown.find("%s") == std::string::npos) {
        // Each value is passed twice to fill formats with two %X fields; both formatters leave
        // extra arguments unread.
        std::snprintf(expected, sizeof expected, format, value, value);
        EXPECT_EQ(quick(64, format, value, value), expected) << format << value;
      } else {
        // Formats with %s take the mnemonic as their first argument.
        std::snprintf(expected, sizeof expected, format, "LDA", value, value);
        EXPECT_EQ(quick(64, format, "LDA", value, value), expected)
            << format << value;
      }
    }
  }
}

TEST(QuickFormat, RefusesWhatItDoesNotKnowOrCannotHold) {
  EXPECT_EQ(quick(64, "%d", 5), "<refused>");
  EXPECT_EQ(quick(64, "%-4X", 5u), "<refused>");
  EXPECT_EQ(quick(64, "%5s", "a"), "<refused>");
  EXPECT_EQ(quick(3, "abcd"), "<refused>");
  EXPECT_EQ(quick(4, "%08X", 1u), "<refused>");
  EXPECT_EQ(quick(4, "ab%s", "cde"), "<refused>");
  // Exactly four bytes fit in a capacity of four; one more byte, as with "cde", is refused.
  EXPECT_EQ(quick(4, "ab%s", "cd"), "abcd");
  EXPECT_EQ(quick(0, ""), "");
}
