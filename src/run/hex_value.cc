#include "run/hex_value.h"

namespace {

bool is_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' ||
         c == '\r';
}

int digit_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

bool read_hex_value(const char* text, uint32_t* value, const char** rest) {
  const char* p = text;
  while (is_space(*p)) ++p;
  bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  // "$" (as 6502 sources write hex) and "0x" count as prefixes only when a
  // digit follows; a "0x" without one reads as its 0.
  if (p[0] == '$' && digit_value(p[1]) >= 0) {
    p += 1;
  } else if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X') &&
             digit_value(p[2]) >= 0) {
    p += 2;
  }
  if (digit_value(*p) < 0) return false;
  uint64_t sum = 0;
  for (; digit_value(*p) >= 0; ++p) {
    sum = sum * 16 + static_cast<uint64_t>(digit_value(*p));
    if (sum > 0xFFFFFFFFu) return false;
  }
  uint32_t magnitude = static_cast<uint32_t>(sum);
  *value = negative ? 0u - magnitude : magnitude;
  if (rest != nullptr) *rest = p;
  return true;
}
