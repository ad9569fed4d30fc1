/*
 * Decides a kind for each byte of a segment and groups the kinds into runs for the page's map.
 * kinds_of works from the analysis's roles and the bytes themselves, then lets a code/data log's
 * flags override the result. map_bytes lets hints override both, counts every kind over the whole
 * span, and only then coarsens the kinds into grains, so the totals stay exact while the runs are
 * coarse.
 */
#include "page/rom_map.h"

#include "analysis/data_shapes.h"

namespace {

// A fill needs at least 16 equal bytes in a row and a text at least 4 printable ones, both outside
// code.
const uint32_t kShortestFill = 16;
const uint32_t kShortestText = 4;

bool printable(uint8_t byte) { return byte >= 0x20 && byte < 0x7F; }

// Each byte's kind: code from the roles, then fills and texts among the
// rest, then data or unknown.
std::vector<ByteKind> kinds_of(const Analysis& analysis,
                               const uint8_t* bytes, const uint8_t* seen) {
  const uint32_t span = analysis.span();
  std::vector<ByteKind> kinds(span);
  auto code = [&](uint32_t at) {
    Role role = analysis.role_at(at);
    return role == Role::Opcode || role == Role::Operand;
  };
  for (uint32_t at = 0; at < span;) {
    if (code(at)) {
      kinds[at++] = ByteKind::Code;
      continue;
    }
    // same counts the equal bytes from `at`, and text the printable ones; both stop at code or at
    // the span's end.
    uint32_t same = 1, text = 0;
    while (at + same < span && !code(at + same) &&
           bytes[at + same] == bytes[at]) {
      ++same;
    }
    while (at + text < span && !code(at + text) && printable(bytes[at + text])) {
      ++text;
    }
    // Where neither count reaches its minimum the run is one byte, so the next byte is tried
    // afresh.
    uint32_t run = 1;
    ByteKind kind = ByteKind::Unknown;  // per byte: data or unknown
    // Fill is tried before text, so 20 spaces, which qualify as both, come out as fill.
    if (same >= kShortestFill) {
      run = same;
      kind = ByteKind::Fill;
    } else if (text >= kShortestText) {
      // Printable bytes that are no text (samples, tables) are taken whole
      // all the same, so that each is looked at once.
      run = text;
      if (reads_as_text(bytes + at, text)) kind = ByteKind::Text;
    }
    for (uint32_t i = 0; i < run; ++i) {
      // A run that is neither fill nor text keeps each byte's own role: Data where the analysis
      // says so, else Unknown.
      kinds[at + i] = kind != ByteKind::Unknown ? kind
                    : analysis.role_at(at + i) == Role::Data ? ByteKind::Data
                                                              : ByteKind::Unknown;
    }
    at += run;
  }
  // What a log or the run saw goes over what the listing made of it.
  for (uint32_t at = 0; seen != nullptr && at < span; ++at) {
    // A logged execution turns code into Executed, and a logged read turns any non-code byte, fill
    // and text included, into Read. Code that was only read stays Code.
    if (kinds[at] == ByteKind::Code && (seen[at] & kLoggedCode)) {
      kinds[at] = ByteKind::Executed;
    } else if (kinds[at] != ByteKind::Code && (seen[at] & kLoggedData)) {
      kinds[at] = ByteKind::Read;
    }
  }
  return kinds;
}

}  // namespace

RomMap map_bytes(const Analysis& analysis, const uint8_t* bytes,
                 const uint8_t* seen, const uint8_t* hinted, uint32_t grain) {
  RomMap map;
  std::vector<ByteKind> kinds = kinds_of(analysis, bytes, seen);
  for (uint32_t at = 0; hinted != nullptr && at < kinds.size(); ++at) {
    if (hinted[at] != 0) kinds[at] = ByteKind::Hinted;
  }
  // Totals are counted per byte, before grains are formed, so they are exact.
  for (ByteKind kind : kinds) ++map.bytes[static_cast<int>(kind)];
  // A grain of 0 is taken as 1.
  if (grain == 0) grain = 1;
  for (uint32_t at = 0; at < kinds.size(); at += grain) {
    // The last grain takes whatever is left: a span of 10 in grains of 4 gives lengths 4, 4 and 2.
    uint32_t length = static_cast<uint32_t>(
        kinds.size() - at < grain ? kinds.size() - at : grain);
    uint32_t count[kByteKinds] = {};
    for (uint32_t i = 0; i < length; ++i) {
      ++count[static_cast<int>(kinds[at + i])];
    }
    int most = 0;
    // Only a strictly larger count wins, so ties go to the earlier kind: 4 code and 4 text bytes
    // give Code.
    for (int kind = 1; kind < kByteKinds; ++kind) {
      if (count[kind] > count[most]) most = kind;
    }
    ByteKind kind = static_cast<ByteKind>(most);
    // Adjacent grains of the same kind merge into one run.
    if (!map.runs.empty() && map.runs.back().kind == kind) {
      map.runs.back().length += length;
    } else {
      map.runs.push_back(ByteRun{at, length, kind});
    }
  }
  return map;
}

const char* kind_name(ByteKind kind) {
  // The names are in ByteKind's order, which the lookup by index relies on.
  static const char* const kNames[kByteKinds] = {
      "executed", "code", "read", "data", "text", "fill", "unknown", "hinted"};
  return kNames[static_cast<int>(kind)];
}
