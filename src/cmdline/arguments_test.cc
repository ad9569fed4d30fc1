/*
 * Checks split_arguments and argument_at against the Windows command-line rules and the ownership
 * rules of ArgumentText. The split helper takes the count from one split, then fetches each
 * argument with argument_at, which splits the text again on every fetch.
 */
#include "cmdline/arguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> split(const std::string& text) {
  std::vector<std::string> arguments;
  int count = split_arguments(text.c_str());
  for (int i = 0; i < count; ++i) {
    arguments.push_back(argument_at(i, text.c_str()).c_str());
  }
  return arguments;
}

}  // namespace

// The rules of CommandLineToArgvW. The first word follows the program-name
// rule; the others the argument rules.
TEST(SplitArguments, FollowsTheWindowsRules) {
  // Traces: in x "a b\\" c, two backslashes before a quote give one backslash and the quote closes
  // the field, giving a b\; three backslashes before a quote give one backslash and a literal
  // quote; backslashes not before a quote stay as they are, as in a\\b; an unclosed quote runs to
  // the end; and blank text gives one empty program name.
  const struct {
    std::string text;
    std::vector<std::string> arguments;
  } cases[] = {
      {"ROM game.nes OUT game.s", {"ROM", "game.nes", "OUT", "game.s"}},
      {"ROM \"C:\\My Games\\a.nes\"", {"ROM", "C:\\My Games\\a.nes"}},
      {"ROM 100%.nes", {"ROM", "100%.nes"}},
      {"x a\"b\"\" c d", {"x", "ab\"", "c", "d"}},
      {"x \"a b\"\"c\"", {"x", "a b\"c"}},
      {"x \"\"", {"x", ""}},
      {"x \"\" y", {"x", "", "y"}},
      {"x \"a b\\\\\" c", {"x", "a b\\", "c"}},
      {"x a\\\\\\\"b", {"x", "a\\\"b"}},
      {"x a\\\\b c\\", {"x", "a\\\\b", "c\\"}},
      {"x \\\\\\\\\"a b\"", {"x", "\\\\a b"}},
      {"x\ta\t\tb", {"x", "a", "b"}},
      {"x   a    b   ", {"x", "a", "b"}},
      {"x \"unclosed arg", {"x", "unclosed arg"}},
      {"x \xe9t\xe9 \xfc", {"x", "\xe9t\xe9", "\xfc"}},
      {"\"prog name\" a", {"prog name", "a"}},
      {"\"abc\"def ghi", {"abc", "def", "ghi"}},
      {"\"a\\b\\\" c", {"a\\b\\", "c"}},
      {"a\"b c", {"a\"b", "c"}},
      {"\"\"", {""}},
      {"   ", {""}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(split(c.text), c.arguments) << "[" << c.text << "]";
  }
}

TEST(ArgumentAt, OutOfRangeGivesTheSharedEmptyText) {
  const char* text = "ROM game.nes OUT game.s";
  // Four arguments, so indexes 4 and -1 fall on either side of them.
  EXPECT_EQ(split_arguments(text), 4);
  ArgumentText past = argument_at(4, text);
  ArgumentText before = argument_at(-1, text);
  EXPECT_TRUE(past.is_shared_empty());
  EXPECT_TRUE(before.is_shared_empty());
  // Both empty results point at the same shared text.
  EXPECT_EQ(past.c_str(), before.c_str());
  EXPECT_STREQ(past.c_str(), "");
}

TEST(ArgumentAt, EachFetchIsANewCopyOfExactSize) {
  const char* text = "ROM game.nes";
  ArgumentText first = argument_at(1, text);
  ArgumentText second = argument_at(1, text);
  EXPECT_STREQ(first.c_str(), "game.nes");
  EXPECT_STREQ(second.c_str(), "game.nes");
  // Two fetches of the same index get separate buffers, each 8 bytes plus its terminator.
  EXPECT_NE(first.c_str(), second.c_str());
  EXPECT_EQ(first.size, 9u);
  // The fetches leave the latest split in the argument list.
  EXPECT_NE(the_argument_list().argv, nullptr);
}
