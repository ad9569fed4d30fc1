/*
 * Checks that split_arguments follows the host's splitting rules case by case, and that reads
 * outside the list give one shared empty text.
 */
#include "run/arguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Copies every argument out through argument_at before the list is destroyed and wipes its texts.
std::vector<std::string> split(const std::string& text) {
  ArgumentList list = split_arguments(text.c_str());
  std::vector<std::string> arguments;
  for (int i = 0; i < list.count(); ++i) {
    arguments.push_back(argument_at(list, i));
  }
  return arguments;
}

}  // namespace

// The rules of CommandLineToArgvW. The first word follows the program-name
// rule; the others the argument rules.
TEST(SplitArguments, FollowsTheWindowsRules) {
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
  // Among the cases, a quoted first word ends at its closing quote, so "abc"def ghi gives abc, def
  // and ghi. Blank input yields a single empty argument.
  for (const auto& c : cases) {
    EXPECT_EQ(split(c.text), c.arguments) << "[" << c.text << "]";
  }
}

TEST(ArgumentAt, OutOfRangeGivesTheSharedEmptyText) {
  ArgumentList list = split_arguments("ROM game.nes OUT game.s");
  EXPECT_EQ(list.count(), 4);
  EXPECT_STREQ(argument_at(list, 3), "game.s");
  EXPECT_STREQ(argument_at(list, 4), "");
  EXPECT_EQ(argument_at(list, 4), argument_at(list, -1));
  // A temporary empty list gives the same pointer, so the empty text does not belong to any one
  // list.
  EXPECT_EQ(argument_at(list, 4), argument_at(ArgumentList({}), 0));
}
