#include "run/keywords.h"

#include <cstring>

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

// OUT and APPEND: the file is opened now but emptied only when the job
// runs; the last one given decides where the listing goes.
void open_output(Walk& walk, const char* keyword, const char* path) {
  Job& job = walk.job;
  bool append = std::strcmp(keyword, "APPEND") == 0;
  job.output.reset();  // a displaced output is closed untouched
  int error = 0;
  job.output = Output::open(path, append, &error);
  job.output_keyword = keyword;
  job.output_failure.clear();
  if (job.output == nullptr) {
    job.output_failure =
        format_text(append ? "cannot open \"%s\" for appending: %s"
                           : "cannot create \"%s\": %s",
                    path, platform::error_text(error))
            .c_str();
  }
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

const struct {
  const char* keyword;
  Effect effect;
} kKeywords[] = {
    {"ROM", [](Walk& walk, const char*,
               const char* path) { load_image(walk.job, path); }},
    {"OUT", open_output},
    {"APPEND", open_output},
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
     }},
    // Every pass sets `cursor` from `start` itself.
    {"START",
     [](Walk& walk, const char* keyword, const char* value) {
       read_value(&walk.job.start, keyword, value);
     }},
    {"FINISH",
     [](Walk& walk, const char* keyword, const char* value) {
       read_value(&walk.job.finish, keyword, value);
     }},
    {"CA65", [](Walk& walk, const char*, const char*) { walk.job.ca65 = 1; }},
    {"ABOUT",
     [](Walk& walk, const char*, const char*) { show_about(walk.host_info); }},
};

}  // namespace

void parse_keywords(Job& job, const ArgumentList& arguments,
                    const HostInfo& host_info) {
  Walk walk{job, host_info};
  for (int step = 1; step <= arguments.count(); ++step) {
    OwnedText keyword = upper_copy(argument_at(arguments, step - 1));
    for (const auto& entry : kKeywords) {
      if (std::strcmp(keyword.c_str(), entry.keyword) == 0) {
        entry.effect(walk, entry.keyword, argument_at(arguments, step));
      }
    }
  }
}
