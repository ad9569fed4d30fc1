/*
 * Checks os_name_of against a table of product types and versions, counting each call of the
 * second-release query. Then checks the whole About text as a recording host receives it, once
 * with every fact present and once with the facts missing.
 */
#include "run/about.h"

#include <gtest/gtest.h>

#include <string>

#include "run/run_sequence.h"
#include "testing/recording_host.h"

TEST(OsNameOf, FollowsTheVersionTable) {
  const struct {
    uint32_t type, major, minor, suite;
    bool r2;
    const char* name;  // nullptr: none
    int queries;       // how often the R2 metric is asked
  } cases[] = {
      {1, 5, 0, 0, false, "Windows 2000", 0},
      {1, 5, 1, 0, false, "Windows XP", 0},
      {1, 5, 2, 0, false, "Windows XP", 0},
      {1, 6, 0, 0, false, "Windows Vista", 0},
      {1, 6, 1, 0, false, "Windows 7", 0},
      {1, 6, 2, 0, false, "Windows 8", 0},
      {1, 6, 3, 0, false, "Windows 8.1", 0},
      {1, 6, 4, 0, false, nullptr, 0},
      {1, 10, 0, 0, false, nullptr, 0},
      {3, 5, 0, 0, false, "Windows Server 2003", 1},
      {2, 5, 2, 0, false, "Windows Server 2003", 1},
      {3, 5, 2, 0x8000, true, "Windows Home Server", 1},
      {3, 5, 2, 0, true, "Windows Server 2003 R2", 2},
      {2, 6, 0, 0, false, "Windows Server 2008", 0},
      {3, 6, 1, 0, false, "Windows Server 2008 R2", 0},
      {3, 6, 2, 0, false, "Windows Server 2012", 0},
      {2, 6, 3, 0, false, "Windows Server 2012 R2", 0},
      {3, 6, 4, 0, false, nullptr, 0},
      {3, 10, 0, 0, false, nullptr, 0},
      {0, 6, 1, 0, false, nullptr, 0},
      {4, 6, 1, 0, false, nullptr, 0},
  };
  // Each case gets a fresh counter. Workstations and major-6 servers never ask; major-5 servers
  // ask once when the first answer is false or the home-server bit is set, and twice for R2.
  for (const auto& c : cases) {
    int queries = 0;
    const char* name = os_name_of(c.type, c.major, c.minor, c.suite, [&] {
      ++queries;
      return c.r2;
    });
    EXPECT_STREQ(name, c.name) << c.type << " " << c.major << "." << c.minor;
    EXPECT_EQ(queries, c.queries) << c.type << " " << c.major << "." << c.minor;
  }
}

TEST(OsNameOf, SecondQuestionDecides) {
  int queries = 0;
  // The query answers true only on its first call, so a 5.2 server without the home-server bit
  // reaches the second question.
  const char* name = os_name_of(3, 5, 2, 0, [&] { return queries++ == 0; });
  EXPECT_EQ(name, nullptr);  // first answer 1, second 0
  EXPECT_EQ(queries, 2);
}

TEST(ShowAbout, EightLinesWithHostFacts) {
  RecordingHost host;
  // Product type 1, version 6.1, no suite bits: the last line must read Windows 7.
  host.version_facts = {1, 6, 1, 0};
  show_about(host, collect_host_info(host));
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0].caption, "Quarnel");
  EXPECT_EQ(host.boxes[0].text,
            "Powered by Ostrevik\r\nVersion 0.8.5.0\r\n\r\nSep  6 2015\r\n"
            "15:02:07\r\n\r\nWORKBENCH\r\nWindows 7");
}

TEST(ShowAbout, FactsTheHostCannotGiveReadUnknown) {
  RecordingHost host;
  // An empty computer name must show as "unknown", and the release line is expected to read
  // "unknown" too.
  host.name = "";
  run_quarnel(host, "ABOUT about");
  ASSERT_EQ(host.boxes.size(), 3u);  // About twice, then the failure
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(host.boxes[i].text,
              "Powered by Ostrevik\r\nVersion 0.8.5.0\r\n\r\nSep  6 2015\r\n"
              "15:02:07\r\n\r\nunknown\r\nunknown");
  }
  EXPECT_EQ(host.boxes[2].text, kFailureMessage);
}
