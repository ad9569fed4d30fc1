/*
 * Tests the page writer on small listings and the byte map on small segments. page_of writes a
 * listing to HTML in memory under a title holding '<' and '>', so every page test also runs
 * through title escaping. The page tests look for exact fragments of that HTML. The map tests
 * build an Analysis by hand and check the runs and totals that map_bytes returns.
 */
#include "page/page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "image/memory_map.h"
#include "page/rom_map.h"

namespace {

std::string page_of(const std::string& listing,
                    std::vector<MappedPart> parts = {},
                    std::vector<RegisterNote> registers = {}) {
  std::string html;
  std::unique_ptr<Output> output = text_output(&html);
  Page page;
  page.title = "a<b>.nes";
  page.listing = &listing;
  page.parts = std::move(parts);
  page.registers = std::move(registers);
  write_page(output.get(), page);
  platform::Problem problem;
  output->close(&problem);
  return html;
}

TEST(Page, EscapesTheListingAndKeepsItsLineEnds) {
  std::string html = page_of(
      "\t\t\t.byte \"<b>&\"\t\t; user's <script>\r\nX:\tRTS\r\n");
  EXPECT_NE(html.find("&quot;&lt;b&gt;&amp;&quot;"), std::string::npos);
  // No raw <script> may appear anywhere: the listing's one comes out escaped.
  EXPECT_EQ(html.find("<script>"), std::string::npos);
  // The CR of each line comes out as &#13; and the "\n" stays, so the line ends survive. X, a
  // label at the line's start, becomes a span with its id.
  EXPECT_NE(html.find("&lt;script&gt;&#13;\n<span id=\"X\">X</span>:\tRTS&#13;\n"),
            std::string::npos);
  EXPECT_NE(html.find("<title>a&lt;b&gt;.nes: listing</title>"),
            std::string::npos);
}

TEST(Page, NamesLinkToTheirLabelsNotInsideQuotesOrNumbers) {
  std::string html = page_of(
      "SUB8000:\tLDA #<DATA8010\r\n\t\t\tJSR SUB8000\r\n"
      "\t\t\t.byte \"SUB8000\", $SUB8000\r\nDATA8010:\t.byte $00\r\n");
  // The '<' before DATA8010 does not bind, so that name is linked. Inside quotes, and after '$',
  // SUB8000 stays plain text.
  EXPECT_NE(html.find("#&lt;<a href=\"#DATA8010\">DATA8010</a>"),
            std::string::npos);
  EXPECT_NE(html.find("JSR <a href=\"#SUB8000\">SUB8000</a>"),
            std::string::npos);
  EXPECT_NE(html.find(".byte &quot;SUB8000&quot;, $SUB8000"),
            std::string::npos);
}

TEST(Page, CountedReferencesListEveryRoutine) {
  std::string listing =
      "SUBC000:\tRTS\t\t; from SUBC010, SUBC020 and 1 more\r\n"
      "SUBC010:\tJSR SUBC000\r\nSUBC020:\tJSR SUBC000\r\n"
      "BRANCHC030:\tNOP\r\nSUBC031:\tJMP SUBC000\r\n";
  std::string html = page_of(listing);
  EXPECT_NE(html.find("and <a href=\"#refs-SUBC000\">1 more</a>"),
            std::string::npos);
  EXPECT_NE(html.find("<p id=\"refs-SUBC000\"><a href=\"#SUBC000\">SUBC000</a>"
                      " from <a href=\"#line-1\">SUBC010</a>, <a href=\"#line-2\">"
                      "SUBC020</a>, <a href=\"#line-4\">SUBC031</a></p>"),
            std::string::npos);
  EXPECT_NE(html.find("<a id=\"line-4\"></a>"), std::string::npos);
}

// Labels may be named as the page's own parts are: every id stays one.
TEST(Page, LabelsNeverTakeThePagesOwnIds) {
  // Labels named like the page's sections (listing, map, references, registers) must not clash
  // with the page's own ids, which carry "page-", "reg-" or "refs-" prefixes.
  std::string listing =
      "listing:\tJSR map\r\nmap:\tJSR L1\r\nL1:\tJMP references\r\n"
      "references:\tJMP registers\r\nregisters:\tRTS\t\t; from listing, "
      "map and 1 more\r\n";
  std::string html =
      page_of(listing, {}, {{"registers", 0x2000, "a register"}});
  // Collects every id in the page. After sorting, no two neighbours may be equal.
  std::vector<std::string> ids;
  for (size_t at = html.find(" id=\""); at != std::string::npos;
       at = html.find(" id=\"", at + 1)) {
    size_t start = at + 5;
    ids.push_back(html.substr(start, html.find('"', start) - start));
  }
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
  for (const char* label : {"listing", "map", "L1", "references"}) {
    EXPECT_NE(std::find(ids.begin(), ids.end(), label), ids.end()) << label;
  }
}

TEST(Page, RegistersTheListingNamesLinkToTheLegend) {
  std::string html = page_of("PPUCTRL = $2000\r\n\t\t\tSTA PPUCTRL\r\n", {},
                             {{"PPUCTRL", 0x2000, "PPU control"},
                              {"PPUMASK", 0x2001, "PPU mask"}});
  EXPECT_NE(html.find("STA <a href=\"#reg-PPUCTRL\">PPUCTRL</a>"),
            std::string::npos);
  EXPECT_NE(html.find("<dt id=\"reg-PPUCTRL\">"), std::string::npos);
  // PPUMASK is never defined in the listing, so it gets no legend entry.
  EXPECT_EQ(html.find("reg-PPUMASK"), std::string::npos);
}

TEST(RomMap, RunsOfCodeTextFillAndUnknown) {
  // 4 bytes of code, 6 of text, 20 of fill, 2 unknown.
  uint8_t bytes[32] = {0xA9, 0x00, 0x85, 0x10, 'H', 'e', 'l', 'l', 'o', '!'};
  for (int i = 10; i < 30; ++i) bytes[i] = 0xFF;
  bytes[30] = 0x01;
  bytes[31] = 0x02;
  Segment segment;
  segment.size = 32;
  segment.address = 0x8000;
  Analysis analysis(segment, 32);
  analysis.mark_instruction(0, 2);
  analysis.mark_instruction(2, 2);
  // At grain 1 this gives code at 0-3, "Hello!" at 4-9 as text, $FF at 10-29 as fill (20 of them,
  // at least 16), and 30-31 as unknown, since nothing gives them the data role.
  RomMap map = map_bytes(analysis, bytes, nullptr, nullptr, 1);
  ASSERT_EQ(map.runs.size(), 4u);
  EXPECT_EQ(map.runs[1].kind, ByteKind::Text);
  EXPECT_EQ(map.runs[2].kind, ByteKind::Fill);
  EXPECT_EQ(map.runs[2].length, 20u);
  EXPECT_EQ(map.bytes[static_cast<int>(ByteKind::Code)], 4u);
  // In the grain-8 map below, bytes 0-7 are 4 code and 4 text. The tie goes to Code, the earlier
  // kind.
  EXPECT_EQ(map.bytes[static_cast<int>(ByteKind::Unknown)], 2u);
  // Grains of 8 take the kind most of their bytes are.
  EXPECT_EQ(map_bytes(analysis, bytes, nullptr, nullptr, 8).runs.front().kind,
            ByteKind::Code);
  // What a log saw run or read goes over the listing's kinds.
  uint8_t seen[32] = {kLoggedCode, kLoggedCode};
  // Bytes 0 and 1 were run and byte 30 was read, so the first run is Executed for 2 bytes and one
  // byte is Read.
  seen[30] = kLoggedData;
  RomMap logged = map_bytes(analysis, bytes, seen, nullptr, 1);
  EXPECT_EQ(logged.runs.front().kind, ByteKind::Executed);
  EXPECT_EQ(logged.runs.front().length, 2u);
  EXPECT_EQ(logged.bytes[static_cast<int>(ByteKind::Read)], 1u);
  // What a user's hint decided goes over both.
  uint8_t hinted[32] = {0, 1, 1};
  // Hints on bytes 1 and 2 split the executed run, so runs[1] is Hinted and 2 bytes long.
  RomMap hints = map_bytes(analysis, bytes, seen, hinted, 1);
  EXPECT_EQ(hints.runs[1].kind, ByteKind::Hinted);
  EXPECT_EQ(hints.runs[1].length, 2u);
}

// Printable bytes that are no text (a sample of $55, "UUUTUUUU") are
// data on the map, as in the listing.
TEST(RomMap, SamplesAreNoText) {
  const uint8_t bytes[12] = {'U', 'U', 'U', 'T', 'U', 'U',
                             'U', 'U', 'Z', 'U', 'U', 'U'};
  Segment segment;
  segment.size = 12;
  segment.address = 0x8000;
  Analysis analysis(segment, 12);
  // All 12 printable bytes are taken as one run. They do not read as text and have no data role,
  // so every one comes out Unknown.
  RomMap map = map_bytes(analysis, bytes, nullptr, nullptr, 1);
  EXPECT_EQ(map.bytes[static_cast<int>(ByteKind::Text)], 0u);
  EXPECT_EQ(map.bytes[static_cast<int>(ByteKind::Unknown)], 12u);
}

}  // namespace
