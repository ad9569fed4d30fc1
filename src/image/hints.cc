/*
 * Parses a hints file into Hint records, one directive a line, and refuses a file whose directives
 * contradict each other. read_hints cuts the bytes into lines and gives each line to a fresh
 * LineReader, which picks the directive by its first word and hands its fields to a reader for
 * that kind, built on read_range, read_place and read_number; every refusal goes through
 * LineReader::fail. Afterwards only the hints this call appended are checked: byte claims in two
 * check_claims passes, then labels and windows by check_places.
 */
#include "image/hints.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

namespace {

// A directive's word and its kind. find_word matches a word against these in any case, and
// hint_word looks the other way, so each HintKind is listed once.
struct Word {
  const char* text;
  HintKind kind;
};

constexpr Word kWords[] = {
    {"code", HintKind::Code},         {"data", HintKind::Data},
    {"bytes", HintKind::Bytes},       {"words", HintKind::Words},
    {"pointers", HintKind::Pointers}, {"jumps", HintKind::Jumps},
    {"rts", HintKind::Rts},           {"text", HintKind::Text},
    {"split", HintKind::Split},       {"inline", HintKind::Inline},
    {"noreturn", HintKind::NoReturn}, {"label", HintKind::Label},
    {"comment", HintKind::Comment},   {"window", HintKind::Window},
};

// In TextSet's order: read_text turns the index of the matching word into a TextSet by a cast.
constexpr const char* kTextSets[] = {"ascii", "petscii", "screen", "apple",
                                     "atascii"};

// The highest address a hint may name: what the assemblers can place.
constexpr uint32_t kLastAddress = 0xFFFFFF;
constexpr uint32_t kLastBank = 0xFFFF;
constexpr size_t kLongestName = 255;

// A lowercased copy, so directive words, character sets and "zero" match in any case: "CODE" reads
// as code.
std::string lower(const std::string& text) {
  std::string out = text;
  for (char& c : out) c = static_cast<char>(std::tolower(c));
  return out;
}

bool find_word(const std::string& text, HintKind* kind) {
  std::string word = lower(text);
  for (const Word& entry : kWords) {
    if (word == entry.text) {
      *kind = entry.kind;
      return true;
    }
  }
  return false;
}

// Hex digits after an optional "$" or "0x", up to `most`.
bool read_number(const std::string& text, uint32_t most, uint32_t* value) {
  // Leading zeros and any count of digits are allowed; only the value is bounded. "0x" alone is
  // too short to count as a prefix, so it is read as digits and fails on the x.
  size_t at = 0;
  if (text.compare(0, 1, "$") == 0) {
    at = 1;
  } else if (text.size() > 2 && text[0] == '0' &&
             (text[1] == 'x' || text[1] == 'X')) {
    at = 2;
  }
  if (at == text.size()) return false;
  uint64_t sum = 0;
  for (; at < text.size(); ++at) {
    unsigned char c = static_cast<unsigned char>(text[at]);
    if (!std::isxdigit(c)) return false;
    sum = sum * 16 + static_cast<uint64_t>(std::isdigit(c) ? c - '0'
                                                           : std::tolower(c) - 'a' + 10);
    // Checked after every digit, so the sum never passes most * 16 + 15 and cannot overflow; with
    // most FFFFFF, "1000000" fails on its seventh digit.
    if (sum > most) return false;
  }
  *value = static_cast<uint32_t>(sum);
  return true;
}

// "C000" or, with its bank, "3:C000".
bool read_place(const std::string& text, HintRange* range) {
  // Without a colon the bank keeps what range already holds, -1 for a fresh Hint; in "1:2:C000"
  // the address part keeps a colon and fails as hex.
  size_t colon = text.find(':');
  if (colon != std::string::npos) {
    uint32_t bank = 0;
    if (!read_number(text.substr(0, colon), kLastBank, &bank)) return false;
    range->bank = static_cast<int32_t>(bank);
  }
  std::string address =
      colon == std::string::npos ? text : text.substr(colon + 1);
  if (!read_number(address, kLastAddress, &range->first)) return false;
  range->last = range->first;
  return true;
}

enum class RangeRead { Ok, Malformed, Backwards };

// A place, "C000-C0FF" (both in) or "C000+100" (a count of bytes).
RangeRead read_range(const std::string& text, HintRange* range,
                     bool* is_range) {
  // Everything before the first '-' or '+' is the place, bank included; with neither, substr takes
  // the whole text and the hint is one address.
  size_t cut = text.find_first_of("-+");
  if (!read_place(text.substr(0, cut), range)) return RangeRead::Malformed;
  *is_range = cut != std::string::npos;
  if (!*is_range) return RangeRead::Ok;
  uint32_t value = 0;
  // Allowed one past the last address so that a count may cover all of it: "0+1000000" reads as 0
  // to FFFFFF.
  if (!read_number(text.substr(cut + 1), kLastAddress + 1, &value)) {
    return RangeRead::Malformed;
  }
  if (text[cut] == '+') {
    if (value == 0) return RangeRead::Malformed;
    // Summed in 64 bits so the test itself cannot wrap: "FFFFFF+2" gives 1000000, past the last
    // address, and is refused.
    if (uint64_t{range->first} + value - 1 > kLastAddress) {
      return RangeRead::Malformed;
    }
    range->last = range->first + value - 1;
    return RangeRead::Ok;
  }
  // An end address, unlike a count, must itself be placeable, since it was read with the count's
  // looser limit.
  if (value > kLastAddress) return RangeRead::Malformed;
  if (value < range->first) return RangeRead::Backwards;
  range->last = value;
  return RangeRead::Ok;
}

std::vector<std::string> fields_of(const std::string& text) {
  std::vector<std::string> fields;
  size_t at = 0;
  while (true) {
    at = text.find_first_not_of(" \t", at);
    if (at == std::string::npos) break;
    size_t end = text.find_first_of(" \t", at);
    if (end == std::string::npos) end = text.size();
    fields.push_back(text.substr(at, end - at));
    at = end;
  }
  return fields;
}

std::string trimmed(const std::string& text) {
  size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// Reads one line's directive into a Hint and reports each failure with its path and line. path_ is
// a reference, so a reader must not outlive the string it was built from.
class LineReader {
 public:
  LineReader(const std::string& path, int line, platform::Problem* problem)
      : path_(path), line_(line), problem_(problem) {}

  // Always returns false, so each reader can return its result. The reason ends in "(line N)", the
  // line this reader was made for.
  bool fail(const std::string& why) const {
    char where[32];
    std::snprintf(where, sizeof where, "line %d", line_);
    problem_->what = platform::naming("cannot read the hints file", path_);
    problem_->reason = why + " (" + where + ")";
    problem_->path = path_;
    return false;
  }

  // One directive; false (and a problem) where it cannot be read.
  bool read(const std::string& row, Hint* hint) const;

 private:
  bool read_range_field(const std::string& text, const char* what,
                        HintRange* range, bool* is_range) const;
  bool read_table(const std::vector<std::string>& fields, Hint* hint) const;
  bool read_split(const std::vector<std::string>& fields, Hint* hint) const;
  bool read_text(const std::vector<std::string>& fields, Hint* hint) const;
  bool read_inline(const std::vector<std::string>& fields, Hint* hint) const;
  bool read_window(const std::vector<std::string>& fields, Hint* hint) const;
  bool read_label(const std::string& row, Hint* hint) const;
  bool read_comment(const std::string& row, Hint* hint) const;
  bool read_one_place(const std::vector<std::string>& fields,
                      Hint* hint) const;

  const std::string& path_;
  int line_;
  platform::Problem* problem_;
};

bool LineReader::read_range_field(const std::string& text, const char* what,
                                  HintRange* range, bool* is_range) const {
  switch (read_range(text, range, is_range)) {
    case RangeRead::Ok:
      return true;
    case RangeRead::Backwards:
      return fail("the range \"" + text + "\" ends before it starts");
    case RangeRead::Malformed:
      break;
  }
  return fail(std::string("\"") + text + "\" is no " + what +
              " (C000, 3:C000, C000-C0FF or C000+100)");
}

// Kinds whose entries are two bytes: read_table refuses odd sizes for these, and read_split takes
// only these as the kind of its halves.
bool even_table(HintKind kind) {
  return kind == HintKind::Words || kind == HintKind::Pointers ||
         kind == HintKind::Jumps || kind == HintKind::Rts;
}

// Reads data and the table kinds bytes, words, pointers, jumps and rts, each written as the word
// and one range.
bool LineReader::read_table(const std::vector<std::string>& fields,
                            Hint* hint) const {
  if (fields.size() != 2) {
    return fail(std::string("write ") + hint_word(hint->kind) + " RANGE");
  }
  if (!read_range_field(fields[1], "range", &hint->range, &hint->is_range)) {
    return false;
  }
  // A single address is one byte, so "words C000" fails here just as "words C000+3" does.
  if (even_table(hint->kind) && hint->range.size() % 2 != 0) {
    return fail(std::string("a table of ") + hint_word(hint->kind) +
                " holds two bytes an entry, and \"" + fields[1] +
                "\" is an odd number of bytes");
  }
  return true;
}

// The high bytes land in hint->high, bank included; whether they were written as a range is not
// kept.
bool LineReader::read_split(const std::vector<std::string>& fields,
                            Hint* hint) const {
  if (fields.size() != 3 && fields.size() != 4) {
    return fail("write split LOW-RANGE HIGH-RANGE [words|pointers|jumps|rts]");
  }
  bool ignored = false;
  if (!read_range_field(fields[1], "range", &hint->range, &hint->is_range) ||
      !read_range_field(fields[2], "range", &hint->high, &ignored)) {
    return false;
  }
  // Compared as counts only: the halves may sit anywhere, in any bank, but must hold as many
  // bytes.
  if (hint->range.size() != hint->high.size()) {
    return fail("the low bytes \"" + fields[1] + "\" and the high bytes \"" +
                fields[2] + "\" are not as many");
  }
  if (fields.size() == 4 &&
      (!find_word(fields[3], &hint->table) || !even_table(hint->table))) {
    return fail("\"" + fields[3] +
                "\" is no kind of split table (words, pointers, jumps, rts)");
  }
  return true;
}

bool LineReader::read_text(const std::vector<std::string>& fields,
                           Hint* hint) const {
  if (fields.size() != 2 && fields.size() != 3) {
    return fail("write text RANGE [ascii|petscii|screen|apple|atascii]");
  }
  if (!read_range_field(fields[1], "range", &hint->range, &hint->is_range)) {
    return false;
  }
  if (fields.size() == 2) return true;
  std::string set = lower(fields[2]);
  for (size_t index = 0; index < sizeof kTextSets / sizeof kTextSets[0];
       ++index) {
    if (set == kTextSets[index]) {
      hint->text_set = static_cast<TextSet>(index);
      return true;
    }
  }
  return fail("\"" + fields[2] +
              "\" is no character set (ascii, petscii, screen, apple, "
              "atascii)");
}

bool LineReader::read_one_place(const std::vector<std::string>& fields,
                                Hint* hint) const {
  if (!read_range_field(fields[1], "address", &hint->range, &hint->is_range)) {
    return false;
  }
  if (hint->is_range) {
    return fail(std::string(hint_word(hint->kind)) +
                " takes one address, not the range \"" + fields[1] + "\"");
  }
  return true;
}

// The count is hex like every number here, so "inline E000 10" means 16 bytes.
bool LineReader::read_inline(const std::vector<std::string>& fields,
                             Hint* hint) const {
  if (fields.size() != 3) return fail("write inline ADDRESS BYTES|zero");
  if (!read_one_place(fields, hint)) return false;
  if (lower(fields[2]) == "zero") {
    hint->up_to_zero = true;
    return true;
  }
  if (!read_number(fields[2], 0xFF, &hint->inline_bytes) ||
      hint->inline_bytes == 0) {
    return fail("\"" + fields[2] +
                "\" is no count of bytes from 1 to FF, nor zero");
  }
  return true;
}

// A window has its own form: a bare bank and an address rather than "bank:address", with the
// address limited to FFFF.
bool LineReader::read_window(const std::vector<std::string>& fields,
                             Hint* hint) const {
  uint32_t bank = 0;
  if (fields.size() != 3) return fail("write window BANK ADDRESS");
  if (!read_number(fields[1], kLastBank, &bank)) {
    return fail("\"" + fields[1] + "\" is no bank number");
  }
  if (!read_number(fields[2], 0xFFFF, &hint->range.first)) {
    return fail("\"" + fields[2] + "\" is no address");
  }
  hint->range.bank = static_cast<int32_t>(bank);
  hint->range.last = hint->range.first;
  return true;
}

// label ADDRESS NAME [; comment]
bool LineReader::read_label(const std::string& row, Hint* hint) const {
  size_t semicolon = row.find(';');
  std::vector<std::string> fields = fields_of(row.substr(0, semicolon));
  if (fields.size() != 3) return fail("write label ADDRESS NAME [; comment]");
  if (!read_one_place(fields, hint)) return false;
  hint->name = fields[2];
  if (hint->name.size() > kLongestName) {
    return fail("its name is longer than 255 characters");
  }
  if (semicolon != std::string::npos) {
    hint->text = trimmed(row.substr(semicolon + 1));
  }
  return true;
}

// comment ADDRESS text: the rest of the line, semicolons and all.
bool LineReader::read_comment(const std::string& row, Hint* hint) const {
  std::vector<std::string> fields = fields_of(row);
  if (fields.size() < 3) return fail("write comment ADDRESS TEXT");
  if (!read_one_place(fields, hint)) return false;
  // The text is cut from the raw row after the address, so its spacing and semicolons stay:
  // "comment 2:C010 x = 1; y = 2" gives "x = 1; y = 2".
  size_t word = row.find(fields[0]) + fields[0].size();
  size_t after = row.find(fields[1], word) + fields[1].size();
  hint->text = trimmed(row.substr(after));
  return true;
}

bool LineReader::read(const std::string& row, Hint* hint) const {
  std::vector<std::string> words = fields_of(row);
  if (!find_word(words[0], &hint->kind)) {
    return fail("\"" + words[0] + "\" is no directive (code, data, bytes, "
                "words, pointers, jumps, rts, split, text, inline, "
                "noreturn, label, comment, window)");
  }
  // Label and comment see the whole row, since they keep text after ';'; every other directive
  // drops it below.
  if (hint->kind == HintKind::Label) return read_label(row, hint);
  if (hint->kind == HintKind::Comment) return read_comment(row, hint);
  std::vector<std::string> fields = fields_of(row.substr(0, row.find(';')));
  switch (hint->kind) {
    case HintKind::Code:
      if (fields.size() != 2) return fail("write code ADDRESS or code RANGE");
      return read_range_field(fields[1], "address or range", &hint->range,
                              &hint->is_range);
    case HintKind::Split:
      return read_split(fields, hint);
    case HintKind::Text:
      return read_text(fields, hint);
    case HintKind::Inline:
      return read_inline(fields, hint);
    case HintKind::NoReturn:
      if (fields.size() != 2) return fail("write noreturn ADDRESS");
      return read_one_place(fields, hint);
    case HintKind::Window:
      return read_window(fields, hint);
    default:
      return read_table(fields, hint);
  }
}

// A directive's claim on bytes: what it says they are.
struct Claim {
  int32_t bank;
  uint32_t first, last;
  // Points into the hints vector, so a claim is valid only while that vector is unchanged; a split
  // gives two claims with the same hint.
  const Hint* hint;
};

// Only hints from index `from` on, the ones this file added, and only kinds for which claims_bytes
// holds.
std::vector<Claim> claims_of(const std::vector<Hint>& hints, size_t from) {
  std::vector<Claim> claims;
  for (size_t index = from; index < hints.size(); ++index) {
    const Hint& hint = hints[index];
    if (!claims_bytes(hint.kind)) continue;
    claims.push_back({hint.range.bank, hint.range.first, hint.range.last,
                      &hint});
    if (hint.kind == HintKind::Split) {
      claims.push_back({hint.high.bank, hint.high.first, hint.high.last,
                        &hint});
    }
  }
  return claims;
}

// What a directive says of its bytes, for comparing two claims.
HintKind claimed_as(const Hint& hint) {
  // A split is compared as the table it holds, so a jumps split meeting a words table contradicts
  // it; messages still name it split.
  return hint.kind == HintKind::Split ? hint.table : hint.kind;
}

// The reader is made for the later line, so the message ends with that line and names the earlier
// one in its text.
bool say_contradiction(const std::string& path, const Hint& later,
                       const Hint& earlier, const std::string& what,
                       platform::Problem* problem) {
  LineReader reader(path, later.line, problem);
  char line[16];
  std::snprintf(line, sizeof line, "%d", earlier.line);
  return reader.fail(what + " where line " + line + " says " +
                     hint_word(earlier.kind));
}

// Code is no table or text, and a table or text is data: `data` only
// says the bytes are not code. So claims are compared twice, each time
// by a kind that either matches or contradicts: code against the rest,
// then the tables and texts among themselves.
HintKind code_or_not(const Hint& hint) {
  return claimed_as(hint) == HintKind::Code ? HintKind::Code : HintKind::Data;
}

// Sorted by place, a claim that overlaps an earlier one of another kind
// overlaps the one reaching furthest, which is then of another kind too.
bool check_claims(const std::string& path, std::vector<Claim> claims,
                  HintKind (*kind_of)(const Hint&),
                  platform::Problem* problem) {
  // Ordered by bank, then start, then line. A bank of -1 (none given) is a bank of its own: "code
  // 1:C000" never meets "data C000".
  std::sort(claims.begin(), claims.end(), [](const Claim& a, const Claim& b) {
    return a.bank != b.bank     ? a.bank < b.bank
           : a.first != b.first ? a.first < b.first
                                : a.hint->line < b.hint->line;
  });
  const Claim* furthest = nullptr;
  for (const Claim& claim : claims) {
    if (furthest != nullptr && furthest->bank == claim.bank &&
        claim.first <= furthest->last) {
      if (kind_of(*claim.hint) != kind_of(*furthest->hint)) {
        const Hint& later = claim.hint->line > furthest->hint->line
                                ? *claim.hint
                                : *furthest->hint;
        const Hint& earlier =
            &later == claim.hint ? *furthest->hint : *claim.hint;
        return say_contradiction(path, later, earlier,
                                 std::string("it says ") + hint_word(later.kind),
                                 problem);
      }
      // A same-kind claim inside furthest changes nothing; one reaching past it takes its place.
      if (claim.last <= furthest->last) continue;
    }
    furthest = &claim;
  }
  return true;
}

// check_claims takes its vector by value, so the first pass sorts a copy, and claims here stays in
// claims_of's order for the filter.
bool check_all_claims(const std::string& path, const std::vector<Hint>& hints,
                      size_t from, platform::Problem* problem) {
  std::vector<Claim> claims = claims_of(hints, from);
  if (!check_claims(path, claims, code_or_not, problem)) return false;
  // Data only says "not code", and code was settled by the first pass, so neither can contradict a
  // table or text in the second.
  claims.erase(std::remove_if(claims.begin(), claims.end(),
                              [](const Claim& claim) {
                                return claimed_as(*claim.hint) ==
                                           HintKind::Data ||
                                       claimed_as(*claim.hint) ==
                                           HintKind::Code;
                              }),
               claims.end());
  return check_claims(path, std::move(claims), claimed_as, problem);
}

// Two names for one place, or two places for one bank.
bool check_places(const std::string& path, const std::vector<Hint>& hints,
                  size_t from, HintKind kind, platform::Problem* problem) {
  std::vector<const Hint*> places;
  for (size_t index = from; index < hints.size(); ++index) {
    if (hints[index].kind == kind) places.push_back(&hints[index]);
  }
  // Windows are keyed by bank alone, labels by bank and address; uint32_t turns -1 into FFFFFFFF,
  // so places with no bank only meet each other.
  auto key = [kind](const Hint* hint) {
    return kind == HintKind::Window
               ? uint64_t(uint32_t(hint->range.bank))
               : uint64_t(uint32_t(hint->range.bank)) << 32 | hint->range.first;
  };
  // Stable, so equal keys stay in line order, and each pair compared below runs from the earlier
  // line to the later one.
  std::stable_sort(places.begin(), places.end(),
                   [&key](const Hint* a, const Hint* b) {
                     return key(a) < key(b);
                   });
  for (size_t index = 1; index < places.size(); ++index) {
    const Hint& earlier = *places[index - 1];
    const Hint& later = *places[index];
    if (key(&earlier) != key(&later)) continue;
    // Repeats that agree pass: two windows at one address, or one name given twice; names are
    // compared exactly, case included.
    bool same = kind == HintKind::Window ? earlier.range.first == later.range.first
                                         : earlier.name == later.name;
    if (same) continue;
    return say_contradiction(
        path, later, earlier,
        kind == HintKind::Window ? "it places the bank elsewhere"
                                 : "it names the place \"" + later.name + "\"",
        problem);
  }
  return true;
}

}  // namespace

// Inline, noreturn, label, comment and window say nothing of what their bytes are; every other
// kind does.
bool claims_bytes(HintKind kind) {
  switch (kind) {
    case HintKind::Inline:
    case HintKind::NoReturn:
    case HintKind::Label:
    case HintKind::Comment:
    case HintKind::Window:
      return false;
    default:
      return true;
  }
}

const char* hint_word(HintKind kind) {
  for (const Word& entry : kWords) {
    if (entry.kind == kind) return entry.text;
  }
  return "";
}

bool read_hints(ByteView file, const std::string& path, int file_index,
                std::vector<Hint>* hints, platform::Problem* problem) {
  // Only the hints this call appends are checked; on failure, those read before the bad line stay
  // appended.
  const size_t first_hint = hints->size();
  const char* text = reinterpret_cast<const char*>(file.bytes);
  int line = 0;
  for (size_t from = 0; from < file.size;) {
    const char* end = static_cast<const char*>(
        std::memchr(text + from, '\n', file.size - from));
    // With no newline left, the last line runs to the end of the file.
    size_t stop = end == nullptr ? file.size : static_cast<size_t>(end - text);
    std::string row(text + from, stop - from);
    from = stop + 1;
    ++line;
    if (!row.empty() && row.back() == '\r') row.pop_back();
    std::string before_comment = row.substr(0, row.find(';'));
    // Empty, blank and comment-only lines are skipped, but line was already counted, so the
    // numbers stay those of the file.
    if (fields_of(before_comment).empty()) continue;
    Hint hint;
    hint.file = file_index;
    hint.line = line;
    if (!LineReader(path, line, problem).read(row, &hint)) return false;
    hints->push_back(hint);
  }
  // Claims are checked before labels, and labels before windows; the first contradiction found is
  // the one reported.
  return check_all_claims(path, *hints, first_hint, problem) &&
         check_places(path, *hints, first_hint, HintKind::Label, problem) &&
         check_places(path, *hints, first_hint, HintKind::Window, problem);
}
