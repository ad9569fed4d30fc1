#include "run/keywords.h"

#include <cstring>
#include <string>

#include "base/text.h"
#include "job/image.h"
#include "run/about.h"
#include "run/hex_value.h"

namespace {

// What the keyword effects work on.
struct Walk {
  Job& job;
  const HostInfo& host_info;
};

// What one keyword does with the argument that follows it.
using Effect = void (*)(Walk& walk, const char* keyword, const char* value);

// OUT and APPEND: the last one given decides where the listing goes; the
// file is opened only when the job runs.
void choose_output(Walk& walk, const char* keyword, const char* path) {
  walk.job.output_keyword = keyword;
  walk.job.output_path = path;
}

// A value that is not a number leaves the field as it was, and says so.
void read_value(uint32_t* field, const char* keyword, const char* value) {
  if (read_hex_value(value, field)) return;
  OwnedText warning = *value == '\0'
                          ? format_text("%s has no value; %s stays %X", keyword,
                                        keyword, *field)
                          : format_text(
                                "%s value \"%s\" is not a 32-bit hexadecimal "
                                "number; %s stays %X",
                                keyword, value, keyword, *field);
  platform::host().explain(warning.c_str());
}

struct Keyword {
  const char* keyword;
  Effect effect;
  bool takes_value = false;
};

const Keyword kKeywords[] = {
    {"ROM",
     [](Walk& walk, const char*, const char* path) {
       load_image(walk.job, path);
     },
     true},
    {"OUT", choose_output, true},
    {"APPEND", choose_output, true},
    {"R6502",
     [](Walk& walk, const char*, const char*) {
       walk.job.mode_6502 = 1;
       walk.job.mode_r3000a = 0;
     }},
    {"R3000A",
     [](Walk& walk, const char*, const char*) {
       walk.job.mode_r3000a = 1;
       walk.job.mode_6502 = 0;
     }},
    {"DATA",
     [](Walk& walk, const char*, const char*) { walk.job.data_mode = 1; }},
    {"LABEL",
     [](Walk& walk, const char*, const char*) { walk.job.labels = 1; }},
    {"COMMENT",
     [](Walk& walk, const char*, const char*) { walk.job.comments = 1; }},
    {"ADDRESS",
     [](Walk& walk, const char*, const char*) {
       walk.job.comments = 1;
       walk.job.addresses = 1;
     }},
    {"ORG",
     [](Walk& walk, const char* keyword, const char* value) {
       read_value(&walk.job.org, keyword, value);
     },
     true},
    // Every pass sets `cursor` from `start` itself.
    {"START",
     [](Walk& walk, const char* keyword, const char* value) {
       read_value(&walk.job.start, keyword, value);
     },
     true},
    {"FINISH",
     [](Walk& walk, const char* keyword, const char* value) {
       read_value(&walk.job.finish, keyword, value);
     },
     true},
    {"CA65", [](Walk& walk, const char*, const char*) { walk.job.ca65 = 1; }},
    {"ABOUT",
     [](Walk& walk, const char*, const char*) { show_about(walk.host_info); }},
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

// One line for an argument that is neither a keyword nor a value, with a
// hint where the mistake is a common one.
void warn_unknown(const char* argument, const char* upper) {
  std::string hint;
  if (argument[0] == '-') {
    hint = " (keywords have no dashes; see quarnel --help)";
  } else if (const Keyword* entry = keyword_before_equals(upper)) {
    hint = std::string(" (did you mean ") + entry->keyword + " " +
           (std::strchr(argument, '=') + 1) + "?)";
  }
  std::string warning = std::string("\"") + argument +
                        "\" is not a keyword; ignored" + hint;
  platform::host().explain(warning.c_str());
}

}  // namespace

void parse_keywords(Job& job, const ArgumentList& arguments,
                    const HostInfo& host_info) {
  Walk walk{job, host_info};
  bool is_value = false;  // taken by the keyword before it
  for (int step = 1; step <= arguments.count(); ++step) {
    const char* argument = argument_at(arguments, step - 1);
    OwnedText upper = upper_copy(argument);
    const Keyword* entry = keyword_named(upper.c_str());
    if (entry != nullptr) {
      entry->effect(walk, entry->keyword, argument_at(arguments, step));
    } else if (!is_value) {
      warn_unknown(argument, upper.c_str());
    }
    is_value = entry != nullptr && entry->takes_value;
  }
}
