// The splitting rules of CommandLineToArgvW, for hosts that lack it.
#include "platform/posix_command_line.h"

#include <cstring>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace platform {
namespace {

using WideString = std::basic_string<WideChar>;

bool is_blank(WideChar c) { return c == L' ' || c == L'\t'; }

// Argument 0 is a program name: a quoted one runs to the next quote,
// backslashes and all; an unquoted one runs to the first blank.
const WideChar* take_program_name(const WideChar* s, WideString* name) {
  if (*s == L'"') {
    for (++s; *s != 0 && *s != L'"'; ++s) name->push_back(*s);
    return *s == L'"' ? s + 1 : s;
  }
  for (; *s != 0 && !is_blank(*s); ++s) name->push_back(*s);
  return s;
}

// Handles a run of backslashes at `s`; returns where the run ends.
const WideChar* take_backslashes(const WideChar* s, WideString* arg) {
  size_t count = 0;
  while (*s == L'\\') ++s, ++count;
  if (*s != L'"') {
    arg->append(count, L'\\');
    return s;
  }
  arg->append(count / 2, L'\\');
  if (count % 2 == 1) {
    arg->push_back(L'"');
    return s + 1;
  }
  return s;  // the quote itself is handled by the caller
}

// A quote toggles quoted mode; inside quotes, "" is one literal quote and
// leaves quoted mode.
const WideChar* take_quote(const WideChar* s, WideString* arg,
                           bool* in_quotes) {
  if (*in_quotes && s[1] == L'"') {
    arg->push_back(L'"');
    *in_quotes = false;
    return s + 2;
  }
  *in_quotes = !*in_quotes;
  return s + 1;
}

const WideChar* take_argument(const WideChar* s, WideString* arg) {
  bool in_quotes = false;
  while (*s != 0 && (in_quotes || !is_blank(*s))) {
    if (*s == L'\\') {
      s = take_backslashes(s, arg);
    } else if (*s == L'"') {
      s = take_quote(s, arg, &in_quotes);
    } else {
      arg->push_back(*s++);
    }
  }
  return s;
}

}  // namespace

WideChar** split_command_line(const WideChar* text, int* count) {
  std::vector<WideString> args(1);
  const WideChar* s = take_program_name(text, &args[0]);
  for (;;) {
    while (is_blank(*s)) ++s;
    if (*s == 0) break;
    args.emplace_back();
    s = take_argument(s, &args.back());
  }
  // One block, as the Win32 call gives it: the pointers, then the texts.
  size_t units = 0;
  for (const WideString& arg : args) units += arg.size() + 1;
  size_t pointer_bytes = (args.size() + 1) * sizeof(WideChar*);
  char* block = new char[pointer_bytes + units * sizeof(WideChar)];
  WideChar** vector = reinterpret_cast<WideChar**>(block);
  WideChar* texts = reinterpret_cast<WideChar*>(block + pointer_bytes);
  for (size_t i = 0; i < args.size(); ++i) {
    vector[i] = texts;
    std::memcpy(texts, args[i].c_str(),
                (args[i].size() + 1) * sizeof(WideChar));
    texts += args[i].size() + 1;
  }
  vector[args.size()] = nullptr;
  *count = static_cast<int>(args.size());
  return vector;
}

void release_argument_vector(WideChar** vector) {
  delete[] reinterpret_cast<char*>(vector);
}

}  // namespace platform

namespace platform {
namespace {

bool needs_quotes(const std::string& argument) {
  return argument.empty() ||
         argument.find_first_of(" \t\"") != std::string::npos;
}

// Backslashes before a quote, or before the closing quote, are doubled;
// a quote is escaped with one more backslash.
void append_quoted(const std::string& argument, std::string* line) {
  line->push_back('"');
  size_t backslashes = 0;
  for (char c : argument) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    line->append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
    backslashes = 0;
    line->push_back(c);
  }
  line->append(2 * backslashes, '\\');
  line->push_back('"');
}

}  // namespace

std::string command_line_of(int count, const char* const* arguments) {
  std::string line;
  for (int i = 0; i < count; ++i) {
    std::string argument(arguments[i]);
    if (i > 0) line.push_back(' ');
    if (!needs_quotes(argument)) {
      line += argument;
    } else if (i == 0) {
      line += '"' + argument + '"';  // program-name rule: no escapes
    } else {
      append_quoted(argument, &line);
    }
  }
  return line;
}

}  // namespace platform
