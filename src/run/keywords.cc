#include "run/keywords.h"

#include <cstring>

#include "run/hex_value.h"
#include "run/about.h"
#include "base/text.h"
#include "job/image.h"

namespace {

// What one keyword does with the argument that follows it.
using Effect = void (*)(Job& job, const char* keyword, const char* value);

// OUT and APPEND: the file is opened now but emptied only when the job
// runs; the last one given decides where the listing goes.
void open_output(Job& job, const char* keyword, const char* path) {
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
  OwnedText warning =
      *value == '\0'
          ? format_text("%s has no value; %s stays %X", keyword, keyword,
                        *field)
          : format_text("%s value \"%s\" is not a 32-bit hexadecimal "
                        "number; %s stays %X",
                        keyword, value, keyword, *field);
  platform::host().explain(warning.c_str());
}

const struct {
  const char* keyword;
  Effect effect;
} kKeywords[] = {
    {"ROM", [](Job& job, const char*, const char* path) {
       load_image(job, path);
     }},
    {"OUT", open_output},
    {"APPEND", open_output},
    {"R6502",
     [](Job& job, const char*, const char*) {
       job.mode_6502 = 1;
       job.mode_r3000a = 0;
     }},
    {"R3000A",
     [](Job& job, const char*, const char*) {
       job.mode_r3000a = 1;
       job.mode_6502 = 0;
     }},
    {"DATA", [](Job& job, const char*, const char*) { job.data_mode = 1; }},
    {"LABEL", [](Job& job, const char*, const char*) { job.labels = 1; }},
    {"COMMENT", [](Job& job, const char*, const char*) { job.comments = 1; }},
    {"ADDRESS",
     [](Job& job, const char*, const char*) {
       job.comments = 1;
       job.addresses = 1;
     }},
    {"ORG", [](Job& job, const char* keyword,
               const char* value) { read_value(&job.org, keyword, value); }},
    {"START",
     [](Job& job, const char* keyword, const char* value) {
       read_value(&job.start, keyword, value);
       job.cursor = job.start;
     }},
    {"FINISH", [](Job& job, const char* keyword,
                  const char* value) { read_value(&job.finish, keyword, value); }},
    {"CA65", [](Job& job, const char*, const char*) { job.ca65 = 1; }},
    {"ABOUT", [](Job&, const char*, const char*) { show_about(); }},
};

}  // namespace

void parse_keywords(Job& job, const ArgumentList& arguments) {
  for (int step = 1; step <= arguments.count(); ++step) {
    OwnedText keyword = upper_copy(argument_at(arguments, step - 1));
    for (const auto& entry : kKeywords) {
      if (std::strcmp(keyword.c_str(), entry.keyword) == 0) {
        entry.effect(job, entry.keyword, argument_at(arguments, step));
      }
    }
  }
}
