#include "base/output.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/temp_dir.h"

namespace {

// What an Output holds after `write` has appended to it.
template <typename Write>
std::string written(Write write, bool append = false) {
  TempDir dir;
  dir.write("out.s", "before\r\n");
  int error = 0;
  std::unique_ptr<Output> output =
      Output::open(dir.path("out.s").c_str(), append, &error);
  EXPECT_TRUE(output->begin(&error));
  write(output.get());
  EXPECT_TRUE(output->close(&error));
  return dir.read("out.s");
}

}  // namespace

TEST(LineWriter, HexHasAtLeastItsWidthAndNeverCutsAValue) {
  const struct {
    uint32_t value;
    unsigned width;
    const char* text;
  } cases[] = {
      {0, 0, "0"},          {0, 2, "00"},         {0xA, 4, "000A"},
      {0xFF, 2, "FF"},      {0x100, 2, "100"},    {0x10000, 4, "10000"},
      {0x1234, 8, "00001234"}, {0xFFFFFFF2, 4, "FFFFFFF2"},
      {0x89ABCDEF, 0, "89ABCDEF"},
  };
  for (const auto& c : cases) {
    std::string text = written([&](Output* output) {
      LineWriter line(output);
      line.text("[");
      line.hex(c.value, c.width);
      line.text("]");
    });
    EXPECT_EQ(text, std::string("[") + c.text + "]") << c.value;
  }
}

TEST(Output, PiecesLandInOrderAcrossBufferFlushes) {
  std::string expected;
  std::string text = written([&](Output* output) {
    for (uint32_t i = 0; i < 20000; ++i) {
      LineWriter line(output);
      line.text(FixedText("\t\t\t;; "));
      line.hex(i, 4);
      line.text("\r\n");
    }
    emit(output, "%s", std::string(70000, 'x').c_str());
  });
  for (uint32_t i = 0; i < 20000; ++i) {
    char piece[16];
    std::snprintf(piece, sizeof piece, "\t\t\t;; %04X\r\n", i);
    expected += piece;
  }
  expected += std::string(70000, 'x');
  EXPECT_EQ(text, expected);
}

TEST(Output, AppendKeepsWhatTheFileHeld) {
  std::string text = written([](Output* output) { emit(output, "\r\nnew"); },
                             true);
  EXPECT_EQ(text, "before\r\n\r\nnew");
}
