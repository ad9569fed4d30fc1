// Owned texts, the formatter that makes them, and the message box.
#ifndef QUARNEL_BASE_TEXT_H_
#define QUARNEL_BASE_TEXT_H_

#include <cstdarg>
#include <cstddef>
#include <memory>

#include "platform/platform.h"

// An 8-bit text in a buffer of exactly its length + 2 bytes: the text, its
// terminating zero byte and one spare byte. The spare byte is never read;
// it keeps the buffer sizes that callers take the length from (size - 2)
// the same as they have always been. The holder owns the buffer.
struct OwnedText {
  std::unique_ptr<char[]> bytes;
  size_t size = 0;  // length + 2

  const char* c_str() const { return bytes.get(); }
  size_t length() const { return size - 2; }
};

// Applies `format` (always one of our own constant texts) to the arguments.
OwnedText format_text(const char* format, ...)
    __attribute__((format(printf, 1, 2)));
OwnedText format_text_v(const char* format, va_list arguments);

// A copy of `text` with a to z turned into A to Z; no other byte changes.
OwnedText upper_copy(const char* text);

// Formats the message and shows it through `host` in a box titled
// `caption`; returns when the box has been closed.
void show_message(platform::Host& host, const char* caption,
                  const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// Overwrites `size` bytes with zeros in a way the compiler keeps. Command
// lines and the texts made from them may carry paths or names the user
// would not leave lying in freed memory, so temporary copies are wiped.
void wipe(void* bytes, size_t size);

#endif  // QUARNEL_BASE_TEXT_H_
