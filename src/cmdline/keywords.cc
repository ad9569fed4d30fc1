/*
 * Applies the command-line keywords to the program's job. parse_keywords splits the text,
 * upper-cases each argument and runs the effect of the table entry whose keyword it equals.
 * Effects that need a value fetch the next argument with argument_at, which splits the text again.
 * Keywords therefore match in any letter case, and their effects run in the order the keywords
 * appear on the line.
 */
#include "cmdline/keywords.h"

#include <cstring>

#include "cmdline/arguments.h"
#include "cmdline/hex_value.h"
#include "frame/about.h"
#include "frame/text.h"
#include "job/image.h"
#include "job/job.h"
#include "job/output.h"

namespace {

// What one keyword does; `value_index` is the index of the argument after it.
using Effect = void (*)(Job& job, const char* text, int value_index);

// Opens the value as a path to be written from empty and hands the stream to replace_output, null
// when the open failed; the error code is not looked at.
void open_out(Job& job, const char* text, int value_index) {
  ArgumentText path = argument_at(value_index, text);
  int error = 0;
  replace_output(job, platform::open_named(path.c_str(), "wb", &error));
}

// Appending never empties the file: the fallback opens it write-only.
void open_append(Job& job, const char* text, int value_index) {
  // Tries append with reading first and falls back to append only; both modes keep what the file
  // holds.
  int error = 0;
  FILE* stream = platform::open_named(argument_at(value_index, text).c_str(),
                                      "ab+", &error);
  if (stream == nullptr) {
    stream = platform::open_named(argument_at(value_index, text).c_str(), "ab",
                                  &error);
  }
  replace_output(job, stream);
}

void read_value(uint32_t* field, const char* text, int value_index) {
  read_hex_value(argument_at(value_index, text).c_str(), field);
}

const struct {
  const char* keyword;
  Effect effect;
} kKeywords[] = {
    {"ROM",
     [](Job& job, const char* text, int value_index) {
       load_image(job, argument_at(value_index, text).c_str());
     }},
    {"OUT", open_out},
    {"APPEND", open_append},
    {"R6502",
     [](Job& job, const char*, int) {
       // The two modes exclude each other: choosing one turns the other off.
       job.mode_6502 = 1;
       job.mode_r3000a = 0;
     }},
    {"R3000A",
     [](Job& job, const char*, int) {
       job.mode_r3000a = 1;
       job.mode_6502 = 0;
     }},
    {"DATA", [](Job& job, const char*, int) { job.data_mode = 1; }},
    {"LABEL", [](Job& job, const char*, int) { job.labels = 1; }},
    {"COMMENT", [](Job& job, const char*, int) { job.comments = 1; }},
    {"ADDRESS",
     [](Job& job, const char*, int) {
       job.comments = 1;
       job.addresses = 1;
     }},
    {"ORG", [](Job& job, const char* text,
               int value_index) { read_value(&job.org, text, value_index); }},
    {"START",
     [](Job& job, const char* text, int value_index) {
       // START also moves the cursor to the start value.
       read_value(&job.start, text, value_index);
       job.cursor = job.start;
     }},
    {"FINISH",
     [](Job& job, const char* text, int value_index) {
       read_value(&job.finish, text, value_index);
     }},
    {"ABOUT", [](Job&, const char*, int) { show_about(); }},
};

}  // namespace

void parse_keywords(const char* text) {
  int count = split_arguments(text);
  Job& job = the_job();
  // Steps count from 1, so step is both the index just past the keyword and the value index its
  // effect fetches; a keyword in last place gets the count, which argument_at answers with the
  // shared empty text.
  for (int step = 1; step <= count; ++step) {
    OwnedText keyword = upper_copy(argument_at(step - 1, text).c_str());
    for (const auto& entry : kKeywords) {
      // No break: the keywords are all different, so at most one entry matches.
      if (std::strcmp(keyword.c_str(), entry.keyword) == 0) {
        entry.effect(job, text, step);
      }
    }
  }
}
