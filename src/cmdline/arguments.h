// The command line split into arguments, fetched one at a time.
#ifndef QUARNEL_CMDLINE_ARGUMENTS_H_
#define QUARNEL_CMDLINE_ARGUMENTS_H_

#include <cstddef>
#include <memory>

#include "platform/platform.h"

// The vector of the latest split, or none before the first split and after
// a split that failed.
struct ArgumentList {
  platform::WideChar** argv = nullptr;
};

// The program-wide argument list.
ArgumentList& the_argument_list();

// An argument in 8 bits: its own buffer of exactly the converted bytes,
// terminator included, or (no buffer) the shared empty text.
struct ArgumentText {
  std::unique_ptr<char[]> bytes;
  size_t size = 0;

  const char* c_str() const;
  bool is_shared_empty() const { return bytes == nullptr; }
};

// Splits `text` (the command line after the program name) and keeps the
// vector in the argument list. Returns the count; 0 when the split fails.
int split_arguments(const char* text);

// Splits `text` afresh and returns a copy of argument `index`, or the
// shared empty text for an index outside the split.
ArgumentText argument_at(int index, const char* text);

#endif  // QUARNEL_CMDLINE_ARGUMENTS_H_
