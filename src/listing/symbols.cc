/*
 * Reads emulator label files into Symbol records, one per row: a row that begins with '$' goes to
 * the FCEUX reader, whose space and page come from the file's name through page_of, and every
 * other row goes to the Mesen reader. Each name read is held to kLongestName, then rewritten by
 * valid_name so ca65 takes it, and each comment is flattened by plain_comment; a row left with
 * neither is dropped. The first row that cannot be read ends the whole read, and bad_line fills
 * the Problem with the path and the row's number.
 */
#include "listing/symbols.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cpu/opcode_table.h"
#include "image/nes_memory.h"
#include "listing/dialect.h"

namespace {

const size_t kLongestName = 255;  // ca65 and the emulators take no more

// Whether `upper` is a mnemonic of any instruction set (the 65C02's
// BRA, STZ, BBR0 … among them) or as an assembler spells an unofficial
// one (SBX, ISB): a label of that name stops an assembler, whichever
// set the listing is written for.
bool is_mnemonic(const std::string& upper) {
  // Only names of three or four letters are compared; a name of any other length is never reserved
  // by this check.
  if (upper.size() < 3 || upper.size() > 4) return false;
  for (InstructionSet set :
       {InstructionSet::WithUnofficial, InstructionSet::Cmos65C02}) {
    // An opcode that class_of calls Illegal in a set is skipped, so its entry in the mnemonic
    // table is never compared.
    for (int opcode = 0; opcode < 256; ++opcode) {
      uint8_t byte = static_cast<uint8_t>(opcode);
      if (class_of(byte, set) != InstructionClass::Illegal &&
          upper == mnemonic_of(byte, set)) {
        return true;
      }
    }
  }
  for (const Dialect* dialect : kAssemblerDialects) {
    for (const Rename& rename : dialect->renames) {
      if (upper == rename.to) return true;
    }
  }
  return false;
}

// Splits at most parts - 1 times, so the last field keeps any further separators:
// split("a:b:c:d:e", ':', 4) gives "a", "b", "c" and "d:e". Every call returns at least one field,
// even for empty text.
std::vector<std::string> split(const std::string& text, char separator,
                               size_t parts) {
  std::vector<std::string> fields;
  size_t from = 0;
  while (fields.size() + 1 < parts) {
    size_t at = text.find(separator, from);
    if (at == std::string::npos) break;
    fields.push_back(text.substr(from, at - from));
    from = at + 1;
  }
  fields.push_back(text.substr(from));
  return fields;
}

bool read_hex(const std::string& text, uint32_t* value) {
  // Eight hex digits at most fit in uint32_t, so strtoul cannot overflow; empty or non-hex text is
  // refused rather than read as zero.
  if (text.empty() || text.size() > 8) return false;
  for (char c : text) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  }
  *value = static_cast<uint32_t>(std::strtoul(text.c_str(), nullptr, 16));
  return true;
}

// Always returns false, so a caller can return its result directly.
bool bad_line(const std::string& path, int line, const char* why,
              platform::Problem* problem) {
  char where[32];
  std::snprintf(where, sizeof where, "line %d", line);
  problem->what = platform::naming("cannot read the label file", path);
  problem->reason = std::string(why) + " (" + where + ")";
  problem->path = path;
  return false;
}

// "game.nes.3.nl" is page 3; "game.nes.ram.nl" RAM; any other name, none.
void page_of(const std::string& path, Symbol::Space* space, int* page) {
  std::string name = path;
  size_t slash = name.find_last_of("/\\");
  if (slash != std::string::npos) name = name.substr(slash + 1);
  // For "game.nes.3.nl", end is 10 and dot is 8, so middle is "3" and the page is 3. A name
  // without ".nl", or one that starts with it, leaves space and page as the caller set them.
  size_t end = name.rfind(".nl");
  size_t dot = end == std::string::npos || end == 0
                   ? std::string::npos
                   : name.rfind('.', end - 1);
  if (dot == std::string::npos) return;
  std::string middle = name.substr(dot + 1, end - dot - 1);
  uint32_t number = 0;
  if (middle == "ram") {
    *space = Symbol::Ram;
  } else if (read_hex(middle, &number) && number < 4096) {
    *page = static_cast<int>(number);
  }
}

// "$C000#name#comment" or "$C008/10#table#".
bool read_fceux_line(const std::string& text, const std::string& path,
                     int line, Symbol* symbol, platform::Problem* problem) {
  // The '$' is dropped and the row split at most twice, so a '#' inside the comment stays there.
  // fields[0] always exists, and the "/10" length after an address is cut off before it is read.
  std::vector<std::string> fields = split(text.substr(1), '#', 3);
  std::string address = fields[0].substr(0, fields[0].find('/'));
  if (fields.size() < 2 || !read_hex(address, &symbol->where)) {
    return bad_line(path, line, "it is no $address#name#comment", problem);
  }
  symbol->name = fields[1];
  if (fields.size() > 2) symbol->comment = fields[2];
  // Trailing '#' characters are stripped from the comment, so "first##" becomes "first".
  while (!symbol->comment.empty() && symbol->comment.back() == '#') {
    symbol->comment.pop_back();
  }
  return true;
}

// "P:1234:name:comment", "P:1234-1237:name", "R:0010:name".
bool read_mesen_line(const std::string& text, const std::string& path,
                     int line, Symbol* symbol, bool* skip,
                     platform::Problem* problem) {
  // At most four fields, so a comment may hold colons. The type must be exactly one character.
  std::vector<std::string> fields = split(text, ':', 4);
  if (fields.size() < 3 || fields[0].size() != 1) {
    return bad_line(path, line, "it is no type:address:name[:comment]",
                    problem);
  }
  // Only the start of a range such as "8000-8003" is kept; the end is ignored.
  std::string address = fields[1].substr(0, fields[1].find('-'));
  if (!read_hex(address, &symbol->where)) {
    return bad_line(path, line, "its address is no hexadecimal number",
                    problem);
  }
  switch (fields[0][0]) {
    case 'P':
      symbol->space = Symbol::Prg;
      break;
    case 'R':
    case 'G':
      symbol->space = Symbol::Ram;
      break;
    case 'S':
      symbol->space = Symbol::Ram;
      // Save RAM offsets are moved by kWorkRam into CPU addresses, so "S:0002" is stored as RAM at
      // 0x6002 in the test.
      symbol->where += kWorkRam;  // save RAM
      break;
    case 'W':
      *skip = true;  // work RAM, which no listing shows
      return true;
    // An unknown type is kept as Nowhere rather than refused, so the row still counts as a symbol.
    default:
      symbol->space = Symbol::Nowhere;
      break;
  }
  symbol->name = fields[2];
  if (fields.size() > 3) symbol->comment = fields[3];
  return true;
}

}  // namespace

// Line ends and tabs become spaces, and a backslash right after another is dropped, so any run of
// backslashes collapses to one.
std::string plain_comment(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\r' || c == '\n' || c == '\t') c = ' ';
    if (c == '\\' && !out.empty() && out.back() == '\\') continue;
    out += c;
  }
  return out;
}

// Each character other than a letter, digit or '_' becomes '_', and a leading digit gets '_' in
// front: "2nd place" becomes "_2nd_place".
std::string valid_name(const std::string& name) {
  std::string out;
  for (char c : name) {
    bool keep = std::isalnum(static_cast<unsigned char>(c)) || c == '_';
    out += keep ? c : '_';
  }
  if (out.empty()) return out;
  if (std::isdigit(static_cast<unsigned char>(out[0]))) out = "_" + out;
  std::string upper = out;
  for (char& c : upper) c = static_cast<char>(std::toupper(c));
  // Registers, and ca65's address-size prefixes ("z:", "a:", "f:").
  bool reserved = upper == "A" || upper == "X" || upper == "Y" ||
                  upper == "Z" || upper == "F" || is_mnemonic(upper);
  // A reserved name gets a trailing '_' and keeps its own case ("lda" becomes "lda_"); the
  // upper-case copy serves only for the comparison.
  return reserved ? out + "_" : out;
}

bool read_symbols(ByteView file, const std::string& path,
                  std::vector<Symbol>* symbols, platform::Problem* problem) {
  // Address with page -1 unless the file's name gives a page or RAM; these apply only to FCEUX
  // rows.
  Symbol::Space nl_space = Symbol::Address;
  int nl_page = -1;
  page_of(path, &nl_space, &nl_page);
  std::string text(reinterpret_cast<const char*>(file.bytes), file.size);
  int line = 0;
  for (size_t from = 0; from < text.size();) {
    // Each '\n' ends a row, and a last row without one is still read.
    size_t end = text.find('\n', from);
    if (end == std::string::npos) end = text.size();
    std::string row = text.substr(from, end - from);
    from = end + 1;
    ++line;
    if (!row.empty() && row.back() == '\r') row.pop_back();
    // Empty rows are skipped but still counted, so the reported line number matches the file.
    if (row.empty()) continue;
    Symbol symbol;
    bool skip = false;
    if (row[0] == '$') {
      symbol.space = nl_space;
      symbol.page = nl_page;
      if (!read_fceux_line(row, path, line, &symbol, problem)) return false;
    } else if (!read_mesen_line(row, path, line, &symbol, &skip, problem)) {
      return false;
    }
    if (skip) continue;
    symbol.line = line;
    // The limit applies to the name as written, before valid_name may lengthen it with
    // underscores.
    if (symbol.name.size() > kLongestName) {
      return bad_line(path, line, "its name is longer than 255 characters",
                      problem);
    }
    symbol.name = valid_name(symbol.name);
    symbol.comment = plain_comment(symbol.comment);
    // A row such as "P:0010::" with an empty name and comment adds nothing.
    if (symbol.name.empty() && symbol.comment.empty()) continue;
    symbols->push_back(symbol);
  }
  return true;
}
