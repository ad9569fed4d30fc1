#include "run/keywords.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "base/text.h"
#include "run/hex_value.h"

namespace {

// What the keyword effects work on.
struct Walk {
  platform::Host& host;
  const HostInfo& host_info;
  Request request;
};

// What one keyword does with the argument that follows it.
using Effect = void (*)(Walk& walk, const char* keyword, const char* value);

// Reads a value; characters after its digits are named in a warning.
bool read_number(Walk& walk, const char* keyword, const char* value,
                 uint32_t* number) {
  const char* rest = nullptr;
  if (!read_hex_value(value, number, &rest)) return false;
  if (*rest != '\0') {
    walk.host.explain(format_text("%s %s: read $%X, \"%s\" ignored", keyword,
                                  value, *number, rest)
                          .c_str());
  }
  return true;
}

// A value that is not a number leaves the field as it was, and says so.
void read_value(Walk& walk, uint32_t* field, const char* keyword,
                const char* value) {
  walk.request.range_given = true;
  if (read_number(walk, keyword, value, field)) return;
  OwnedText warning = *value == '\0'
                          ? format_text("%s has no value; %s stays %X", keyword,
                                        keyword, *field)
                          : format_text(
                                "%s value \"%s\" is not a 32-bit hexadecimal "
                                "number; %s stays %X",
                                keyword, value, keyword, *field);
  walk.host.explain(warning.c_str());
}

// Whether `text` begins with a minus, which read_hex_value takes.
bool negative(const char* text) {
  while (*text == ' ' || *text == '\t') ++text;
  return *text == '-';
}

// A bank and an address, "1B:8000"; false where `value` is not one (a
// bank or an address below 0 is not). Characters after it are named in a
// warning.
bool read_bank_address(Walk& walk, const char* keyword, const char* value,
                       Request::Window* place) {
  const char* colon = nullptr;
  const char* rest = nullptr;
  if (negative(value) || !read_hex_value(value, &place->bank, &colon) ||
      *colon != ':' || negative(colon + 1) ||
      !read_hex_value(colon + 1, &place->address, &rest)) {
    return false;
  }
  if (*rest != '\0') {
    walk.host.explain(format_text("%s %s: read %X:$%X, \"%s\" ignored",
                                  keyword, value, place->bank, place->address,
                                  rest)
                          .c_str());
  }
  return true;
}

// An assembler's keyword: its source, the listing's notation.
void pick_assembler(Walk& walk, const char* keyword, const char*) {
  for (const Dialect* dialect : kAssemblerDialects) {
    if (std::strcmp(dialect->name, keyword) == 0) {
      walk.request.assembler = dialect;
    }
  }
}

// ENTRY adds one entry point each time, an address or a bank and an
// address in it; a value that is neither adds none, and says so.
void add_entry(Walk& walk, const char* keyword, const char* value) {
  Request::Window entry{0, 0};
  if (std::strchr(value, ':') != nullptr) {
    if (read_bank_address(walk, keyword, value, &entry)) {
      walk.request.bank_entries.push_back(entry);
      return;
    }
  } else if (read_number(walk, keyword, value, &entry.address)) {
    walk.request.entries.push_back(entry.address);
    return;
  }
  OwnedText warning =
      *value == '\0'
          ? format_text("%s has no value; ignored", keyword)
          : format_text("%s value \"%s\" is not a 32-bit hexadecimal number "
                        "or a bank and an address (e.g. %s 1B:8000); ignored",
                        keyword, value, keyword);
  walk.host.explain(warning.c_str());
}

// WINDOW 3:C000 lists PRG bank 3 at $C000; each adds one.
void add_window(Walk& walk, const char* keyword, const char* value) {
  Request::Window window{0, 0};
  if (read_bank_address(walk, keyword, value, &window)) {
    walk.request.windows.push_back(window);
    return;
  }
  walk.host.explain(format_text("%s value \"%s\" is not a bank and an "
                                "address (e.g. %s 3:C000); ignored",
                                keyword, value, keyword)
                        .c_str());
}

// FRAMES: how long the program runs before tracing; a value that is not a
// number leaves it as it was, and says so.
void read_frames(Walk& walk, const char* keyword, const char* value) {
  uint32_t frames = 0;
  if (read_number(walk, keyword, value, &frames)) {
    walk.request.frames = frames;
    return;
  }
  walk.host.explain(format_text("%s value \"%s\" is not a hexadecimal number "
                                "of frames; %s stays %X",
                                keyword, value, keyword, walk.request.frames)
                        .c_str());
}

// OUT and APPEND: the last one given decides where the listing goes.
void choose_output(Walk& walk, Destination destination, const char* path) {
  walk.request.destination = destination;
  walk.request.output_path = path;
}

struct Keyword {
  const char* keyword;
  Effect effect;
  bool takes_value = false;
};

const Keyword kKeywords[] = {
    {"ROM",
     [](Walk& walk, const char*, const char* path) {
       walk.request.rom_given = true;
       walk.request.rom_path = path;
     },
     true},
    {"OUT",
     [](Walk& walk, const char*, const char* path) {
       choose_output(walk, Destination::Out, path);
     },
     true},
    {"APPEND",
     [](Walk& walk, const char*, const char* path) {
       choose_output(walk, Destination::Append, path);
     },
     true},
    {"R6502",
     [](Walk& walk, const char*, const char*) {
       walk.request.mode = Mode::R6502;
     }},
    {"R3000A",
     [](Walk& walk, const char*, const char*) {
       walk.request.mode = Mode::R3000A;
     }},
    {"R6502X",
     [](Walk& walk, const char*, const char*) {
       walk.request.mode = Mode::R6502X;
     }},
    {"R65C02",
     [](Walk& walk, const char*, const char*) {
       walk.request.mode = Mode::R65C02;
     }},
    {"DATA",
     [](Walk& walk, const char*, const char*) { walk.request.data = true; }},
    {"LABEL",
     [](Walk& walk, const char*, const char*) { walk.request.labels = true; }},
    {"COMMENT",
     [](Walk& walk, const char*, const char*) {
       walk.request.comments = true;
     }},
    {"ADDRESS",
     [](Walk& walk, const char*, const char*) {
       walk.request.comments = true;
       walk.request.addresses = true;
     }},
    {"ORG",
     [](Walk& walk, const char* keyword, const char* value) {
       read_value(walk, &walk.request.org, keyword, value);
     },
     true},
    {"START",
     [](Walk& walk, const char* keyword, const char* value) {
       read_value(walk, &walk.request.start, keyword, value);
     },
     true},
    {"FINISH",
     [](Walk& walk, const char* keyword, const char* value) {
       read_value(walk, &walk.request.finish, keyword, value);
     },
     true},
    {"CA65", pick_assembler},
    {"64TASS", pick_assembler},
    {"ACME", pick_assembler},
    {"DASM", pick_assembler},
    {"XA", pick_assembler},
    {"TRACE",
     [](Walk& walk, const char*, const char*) { walk.request.trace = true; }},
    {"ENTRY", add_entry, true},
    {"WINDOW", add_window, true},
    {"FRAMES", read_frames, true},
    {"NES",
     [](Walk& walk, const char*, const char*) { walk.request.nes = true; }},
    {"PRG",
     [](Walk& walk, const char*, const char*) { walk.request.prg = true; }},
    {"EXPORT",
     [](Walk& walk, const char*, const char*) {
       walk.request.export_labels = true;
     }},
    {"HTML",
     [](Walk& walk, const char*, const char*) { walk.request.html = true; }},
    {"SYMBOLS",
     [](Walk& walk, const char*, const char* path) {
       walk.request.symbol_paths.push_back(path);
     },
     true},
    // Logs and hints are for the tracer: CDL and HINTS trace.
    {"HINTS",
     [](Walk& walk, const char*, const char* path) {
       walk.request.hint_paths.push_back(path);
       walk.request.trace = true;
     },
     true},
    {"CDL",
     [](Walk& walk, const char*, const char* path) {
       walk.request.log_path = path;
       walk.request.trace = true;
     },
     true},
    {"ABOUT",
     [](Walk& walk, const char*, const char*) {
       show_about(walk.host, walk.host_info);
     }},
};

const Keyword* keyword_named(const char* upper) {
  for (const Keyword& entry : kKeywords) {
    if (std::strcmp(upper, entry.keyword) == 0) return &entry;
  }
  return nullptr;
}

// "ORG=8000" for "ORG 8000": the keyword before the "=", or none.
const Keyword* keyword_before_equals(const char* upper) {
  const char* equals = std::strchr(upper, '=');
  if (equals == nullptr || equals[1] == '\0') return nullptr;
  std::string name(upper, static_cast<size_t>(equals - upper));
  const Keyword* entry = keyword_named(name.c_str());
  return entry != nullptr && entry->takes_value ? entry : nullptr;
}

// Edits (a letter added, dropped, changed, or two swapped) from `a` to
// `b`, counted up to 3.
size_t edits_between(const std::string& a, const std::string& b) {
  if (a.size() > b.size() + 2 || b.size() > a.size() + 2) return 3;
  std::vector<std::vector<size_t>> d(a.size() + 1,
                                     std::vector<size_t>(b.size() + 1));
  for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    for (size_t j = 1; j <= b.size(); ++j) {
      size_t change = d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, change});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
      }
    }
  }
  return d[a.size()][b.size()];
}

// The keyword one or two edits from `upper` (one for short words), or
// null.
const Keyword* keyword_near(const char* upper) {
  std::string word = upper;
  const Keyword* nearest = nullptr;
  size_t best = word.size() <= 3 ? 2 : 3;
  for (const Keyword& entry : kKeywords) {
    size_t edits = edits_between(word, entry.keyword);
    if (edits < best) {
      best = edits;
      nearest = &entry;
    }
  }
  return nearest;
}

// One line for an argument that is neither a keyword nor a value, with a
// hint where the mistake is a common one.
void warn_unknown(platform::Host& host, const char* argument,
                  const char* upper) {
  std::string hint;
  if (argument[0] == '-') {
    hint = " (keywords have no dashes; see quarnel --help)";
  } else if (const Keyword* entry = keyword_before_equals(upper)) {
    hint = std::string(" (did you mean ") + entry->keyword + " " +
           (std::strchr(argument, '=') + 1) + "?)";
  } else if (const Keyword* near = keyword_near(upper)) {
    hint = std::string(" (did you mean ") + near->keyword + "?)";
  }
  std::string warning =
      std::string("\"") + argument + "\" is not a keyword; ignored" + hint;
  host.explain(warning.c_str());
}

}  // namespace

Request parse_keywords(platform::Host& host, const ArgumentList& arguments,
                       const HostInfo& host_info) {
  Walk walk{host, host_info, Request()};
  bool is_value = false;  // taken by the keyword before it
  for (int step = 1; step <= arguments.count(); ++step) {
    const char* argument = argument_at(arguments, step - 1);
    OwnedText upper = upper_copy(argument);
    const Keyword* entry = keyword_named(upper.c_str());
    if (entry != nullptr) {
      entry->effect(walk, entry->keyword, argument_at(arguments, step));
    } else if (!is_value) {
      warn_unknown(host, argument, upper.c_str());
    }
    is_value = entry != nullptr && entry->takes_value;
  }
  return walk.request;
}
