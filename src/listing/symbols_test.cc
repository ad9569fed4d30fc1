/*
 * Checks read_symbols by rendering every symbol it returns as one compact string, or returning the
 * problem's message when the read fails. The cases cover both file formats, page and RAM names
 * taken from file names, renamed reserved words, and the errors with their line numbers.
 */
#include "listing/symbols.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The first letter indexes "PARN" by the Space enum's order: Prg, Address, Ram, Nowhere; the page
// follows the '/'.
std::string read_back(const std::string& text, const std::string& path) {
  std::vector<Symbol> symbols;
  platform::Problem problem;
  if (!read_symbols(ByteView{reinterpret_cast<const uint8_t*>(text.data()),
                             uint32_t(text.size())},
                    path, &symbols, &problem)) {
    return problem.message();
  }
  std::string out;
  for (const Symbol& symbol : symbols) {
    char row[48];
    std::snprintf(row, sizeof row, "%c%X/%d ", "PARN"[symbol.space],
                  symbol.where, symbol.page);
    out += row + symbol.name + "|" + symbol.comment + ";";
  }
  return out;
}

}  // namespace

// In the Mesen case, the W row is dropped, the X row is kept as Nowhere, a save RAM row comes out
// moved into RAM, and only the start of a range is kept.
TEST(Symbols, ReadsBothFormats) {
  const struct {
    const char* path;
    const char* text;
    const char* symbols;
  } cases[] = {
      {"g.mlb", "P:1234:main:starts here\r\nR:0010:frame\nS:0002:save\n"
                "W:0000:work\nP:8000-8003:table:\nP:0010::only a comment\n"
                "X:0001:what\n",
       "P1234/-1 main|starts here;R10/-1 frame|;R6002/-1 save|;"
       "P8000/-1 table|;P10/-1 |only a comment;N1/-1 what|;"},
      {"g.nes.3.nl", "$8000#Bank3Start#first\n$8010/10#Table#\n",
       "A8000/3 Bank3Start|first;A8010/3 Table|;"},
      {"g.nes.ram.nl", "$0010#frames#\n", "R10/-1 frames|;"},
      {"plain.nl", "$C000#2nd place#\n$C001#lda#\n$C002#a#\n$C003#lax#\n",
       "AC000/-1 _2nd_place|;AC001/-1 lda_|;AC002/-1 a_|;AC003/-1 lax_|;"},
      {"prefixes.nl", "$C000#Z#\n$C001#f#\n$C002#zf#\n",
       "AC000/-1 Z_|;AC001/-1 f_|;AC002/-1 zf|;"},
      // The 65C02's mnemonics and the assemblers' own spellings too.
      {"cmos.nl", "$C000#STZ#\n$C001#bra#\n$C002#PHX#\n$C003#bbr7#\n"
                  "$C004#Sbx#\n$C005#BBR8#\n",
       "AC000/-1 STZ_|;AC001/-1 bra_|;AC002/-1 PHX_|;AC003/-1 bbr7_|;"
       "AC004/-1 Sbx_|;AC005/-1 BBR8|;"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(read_back(c.text, c.path), c.symbols) << c.path;
  }
}

TEST(Symbols, NamesTheLineItCannotRead) {
  EXPECT_EQ(read_back("P:0000:ok\nP:zz:bad\n", "g.mlb"),
            "cannot read the label file \"g.mlb\": its address is no "
            "hexadecimal number (line 2)");
  EXPECT_EQ(read_back("$C000 no separator\n", "g.nl"),
            "cannot read the label file \"g.nl\": it is no "
            "$address#name#comment (line 1)");
  // A name of 256 characters is refused, while the 255 of the next case are read whole.
  EXPECT_EQ(read_back("P:0000:" + std::string(256, 'n') + "\n", "g.mlb"),
            "cannot read the label file \"g.mlb\": its name is longer than "
            "255 characters (line 1)");
  EXPECT_EQ(read_back("$8000#" + std::string(255, 'n') + "#c\n", "g.nl"),
            "A8000/-1 " + std::string(255, 'n') + "|c;");
  EXPECT_EQ(read_back("\nP0000\n", "g.mlb"),
            "cannot read the label file \"g.mlb\": it is no "
            "type:address:name[:comment] (line 2)");
}
