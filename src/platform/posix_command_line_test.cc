/*
 * Checks that command_line_of builds text which split_arguments and argument_at parse back into
 * the same arguments, first for chosen hard cases, then for 2000 random argument lists seeded the
 * same each run.
 */
#include "platform/posix_command_line.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "cmdline/arguments.h"

namespace {

// Joins the arguments into one line, then splits that line back, one argument at a time.
std::vector<std::string> round_trip(const std::vector<std::string>& argv) {
  std::vector<const char*> pointers;
  for (const std::string& argument : argv) pointers.push_back(argument.c_str());
  std::string line = platform::command_line_of(
      static_cast<int>(pointers.size()), pointers.data());
  std::vector<std::string> back;
  int count = split_arguments(line.c_str());
  for (int i = 0; i < count; ++i) {
    back.push_back(argument_at(i, line.c_str()).c_str());
  }
  return back;
}

}  // namespace

TEST(CommandLineOf, ChosenArgumentsComeBack) {
  // Cases cover empty arguments, trailing backslashes, backslashes before quotes, tabs, a percent
  // sign and bytes above 127.
  const std::vector<std::vector<std::string>> cases = {
      {"ROM", "game.nes"},
      {"", "", ""},
      {"C:\\My Games\\", "a b\\", "\\\"", "\"", "\\\\\"x\\\\"},
      {"tab\there", "100%", "\xe9\xff"},
      {"ROM", "a\"b\"\" c d"},
  };
  for (const auto& argv : cases) EXPECT_EQ(round_trip(argv), argv);
}

TEST(CommandLineOf, RandomArgumentsComeBack) {
  std::mt19937 random(6502);
  const char kAlphabet[] = "ab \t\"\\%";
  for (int trial = 0; trial < 2000; ++trial) {
    std::vector<std::string> argv(1 + random() % 4);
    for (size_t i = 0; i < argv.size(); ++i) {
      size_t length = random() % 6;
      for (size_t k = 0; k < length; ++k) {
        // sizeof minus one leaves out the closing NUL, so only the seven listed characters are
        // drawn.
        char c = kAlphabet[random() % (sizeof kAlphabet - 1)];
        if (i == 0 && c == '"') c = 'q';  // cannot come back in argument 0
        argv[i] += c;
      }
    }
    // Stops at the first trial that fails and names it.
    ASSERT_EQ(round_trip(argv), argv) << "trial " << trial;
  }
}
