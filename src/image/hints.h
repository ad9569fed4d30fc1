// Hints files: what a user tells the analysis about a program's bytes,
// one directive a line ("code C000", "data 3:C000-C0FF", "jumps 9000+20").
#ifndef QUARNEL_IMAGE_HINTS_H_
#define QUARNEL_IMAGE_HINTS_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "image/byte_view.h"
#include "platform/problem.h"

// No hints file is larger: a larger one is refused before it is read.
constexpr size_t kLargestHintsFile = 16u << 20;

enum class HintKind : uint8_t {
  Code,      // an entry point, or (a range) bytes that are code
  Data,      // bytes that are never code
  Bytes,     // a table of bytes
  Words,     // of 16-bit numbers
  Pointers,  // of addresses: named, not followed
  Jumps,     // of code addresses: named and traced
  Rts,       // of code addresses minus one
  Text,
  Split,     // a table kept as low bytes and high bytes
  Inline,    // a routine that takes bytes after each JSR to it
  NoReturn,  // a routine that never returns to its caller
  Label,
  Comment,
  Window,    // a bank's place
};

enum class TextSet : uint8_t { Ascii, Petscii, Screen, Apple, Atascii };

// Addresses `first` to `last`, both in, in PRG bank `bank` (-1: none
// given).
struct HintRange {
  int32_t bank = -1;
  uint32_t first = 0;
  uint32_t last = 0;
  uint32_t size() const { return last - first + 1; }
};

struct Hint {
  HintKind kind = HintKind::Code;
  int file = 0;  // which of the job's hints files, counted from 0
  int line = 0;  // in that file, counted from 1
  // The place; an address is a range of one byte. Window: the bank and
  // the address it sits at.
  HintRange range;
  bool is_range = false;     // written as a range, not as one address
  HintRange high;            // Split: the high bytes (range: the low)
  HintKind table = HintKind::Pointers;  // Split: what the halves hold
  TextSet text_set = TextSet::Ascii;
  uint32_t inline_bytes = 0;  // Inline: bytes after the call...
  bool up_to_zero = false;    // ...or text up to and with a zero
  std::string name;           // Label
  std::string text;           // Label's comment, Comment's text
};

// Whether the directive says what its bytes are (code, data, a table,
// text), so that two of one file may contradict each other.
bool claims_bytes(HintKind kind);

// The directive's own word ("code", "jumps").
const char* hint_word(HintKind kind);

// Reads the directives of a hints file (`file`'s bytes, from `path`) after
// those in `hints`, each marked with `file_index` and its line. False,
// with a problem that names the file and the line, for a line it cannot
// read, a range written backwards, or two directives that say different
// things of the same bytes (kinds, names or windows). Linear in the file
// but for sorting the claims.
bool read_hints(ByteView file, const std::string& path, int file_index,
                std::vector<Hint>* hints, platform::Problem* problem);

#endif  // QUARNEL_IMAGE_HINTS_H_
