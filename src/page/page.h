// A listing as one HTML page to read it by: a map of each bank's bytes,
// then the listing's text, every label an anchor and every name a link,
// and a legend of the registers it names.
#ifndef QUARNEL_PAGE_PAGE_H_
#define QUARNEL_PAGE_PAGE_H_

#include <cstdint>
#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "base/output.h"
#include "listing/code_listing.h"

// A listed segment of code, which the map draws.
struct MappedPart {
  const Analysis* analysis;
  const uint8_t* bytes;  // the segment's first byte
  // A code/data log's flags for each byte (what ran, what was read), or
  // null where neither a log nor a run saw the segment.
  const uint8_t* seen;
  // Nonzero for each byte a user's hint decided, or null.
  const uint8_t* hinted;
  // Where its lines start in the listing's text (offsets in `listing`);
  // empty where the listing shows its bytes otherwise.
  const std::vector<LineMark>* marks;
  std::string title;  // as the listing titles it
};

// A register the listing may name, and a few words of what it does.
struct RegisterNote {
  std::string name;
  uint32_t address;
  std::string what;
};

struct Page {
  std::string title;  // the ROM's file name
  const std::string* listing;
  std::vector<MappedPart> parts;
  bool hinted = false;  // hints decided bytes: the map shows which
  std::vector<RegisterNote> registers;
};

// Writes the page: self-contained HTML and CSS, no script. The text of the
// listing's element ("listing") is the listing's text, byte for byte.
void write_page(Output* output, const Page& page);

#endif  // QUARNEL_PAGE_PAGE_H_
