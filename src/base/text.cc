/*
 * Builds OwnedText buffers of length + 2 bytes by measuring with vsnprintf before formatting,
 * copies and upper-cases texts, shows formatted messages through the host, and zeroes memory
 * behind a compiler barrier.
 */
#include "base/text.h"

#include <cstdio>
#include <cstring>

#include "platform/platform.h"

OwnedText format_text_v(const char* format, va_list arguments) {
  va_list measuring;
  // vsnprintf consumes its va_list, so the measuring pass works on a copy and the real pass still
  // has the original.
  va_copy(measuring, arguments);
  int length = std::vsnprintf(nullptr, 0, format, measuring);
  va_end(measuring);
  if (length < 0) length = 0;
  OwnedText text;
  // For "abc": length 3, size 5; vsnprintf fills the first four bytes with the letters and the
  // zero, and the last byte stays unwritten.
  text.size = static_cast<size_t>(length) + 2;
  text.bytes.reset(new char[text.size]);
  std::vsnprintf(text.bytes.get(), text.size, format, arguments);
  // vsnprintf already put a zero at this index; when the measure failed and length became 0, this
  // store is the only terminator.
  text.bytes[text.size - 2] = '\0';
  return text;
}

OwnedText format_text(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  OwnedText text = format_text_v(format, arguments);
  va_end(arguments);
  return text;
}

OwnedText upper_copy(const char* text) {
  size_t length = std::strlen(text);
  OwnedText copy;
  copy.size = length + 2;
  copy.bytes.reset(new char[copy.size]);
  std::memcpy(copy.bytes.get(), text, length + 1);
  for (size_t i = 0; i < length; ++i) {
    char c = copy.bytes[i];
    // Clearing bit 0x20 turns 'a' (0x61) into 'A' (0x41); the range test leaves every other byte,
    // those above 0x7F included, as it was.
    if (c >= 'a' && c <= 'z') copy.bytes[i] = static_cast<char>(c & ~0x20);
  }
  return copy;
}

void show_message(platform::Host& host, const char* caption,
                  const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  OwnedText text = format_text_v(format, arguments);
  va_end(arguments);
  host.message_box(caption, text.c_str());
}

void wipe(void* bytes, size_t size) {
  std::memset(bytes, 0, size);
  // The barrier makes the compiler keep the stores to a dying buffer.
  __asm__ __volatile__("" : : "r"(bytes) : "memory");
}
