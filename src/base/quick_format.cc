/*
 * Formats listing text straight into a caller's buffer: plain bytes are copied in the loop, and %X
 * and %s go to put_hex and put_text, which return the new end or nullptr on overflow. The loop
 * stops as soon as out is nullptr, so any overflow becomes a false result.
 */
#include "base/quick_format.h"

namespace {

const char kHexDigits[] = "0123456789ABCDEF";

// Writes `value` in upper-case hex, at least `width` digits, padded with
// `pad`. Returns the new end, or nullptr when it does not fit before `end`.
char* put_hex(char* out, char* end, unsigned value, unsigned width, char pad) {
  // Eight digits hold a 32-bit unsigned; digits are gathered least significant first and written
  // out in reverse.
  char digits[8];
  unsigned count = 0;
  do {
    digits[count++] = kHexDigits[value & 0xF];
    value >>= 4;
  } while (value != 0);
  // For 0xA at width 4: one digit and three pad bytes give "000A"; a value with more digits than
  // the width gets no padding and is never cut.
  unsigned padding = width > count ? width - count : 0;
  if (static_cast<size_t>(end - out) < padding + count) return nullptr;
  while (padding-- > 0) *out++ = pad;
  while (count > 0) *out++ = digits[--count];
  return out;
}

char* put_text(char* out, char* end, const char* text) {
  for (; *text != '\0'; ++text) {
    if (out == end) return nullptr;
    *out++ = *text;
  }
  return out;
}

}  // namespace

bool quick_format(char* out, size_t capacity, size_t* length,
                  const char* format, va_list arguments) {
  char* const begin = out;
  char* const end = out + capacity;
  for (const char* f = format; *f != '\0' && out != nullptr; ++f) {
    if (*f != '%') {
      if (out == end) return false;
      *out++ = *f;
      continue;
    }
    // A lone '%' at the end leaves f on the terminator, which matches no conversion and is
    // refused.
    ++f;
    char pad = ' ';
    // Only a zero directly after '%' is a flag; '-' or any other flag falls through to the
    // refusal.
    if (*f == '0') pad = *f++;
    unsigned width = 0;
    while (*f >= '0' && *f <= '9')
      width = width * 10 + static_cast<unsigned>(*f++ - '0');
    if (width > 16) return false;
    if (*f == 'X') {
      out = put_hex(out, end, va_arg(arguments, unsigned), width, pad);
    } else if (*f == 's' && width == 0) {
      out = put_text(out, end, va_arg(arguments, const char*));
    } else if (*f == '%' && width == 0 && pad == ' ') {
      out = put_text(out, end, "%");
    } else {
      return false;
    }
  }
  if (out == nullptr) return false;
  *length = static_cast<size_t>(out - begin);
  return true;
}
