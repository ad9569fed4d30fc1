// Reading the hexadecimal values of ORG, START and FINISH.
#ifndef QUARNEL_RUN_HEX_VALUE_H_
#define QUARNEL_RUN_HEX_VALUE_H_

#include <cstdint>

// Reads leading white space, an optional sign (minus negates modulo 2^32),
// an optional 0x or 0X, then hex digits up to the first other character.
// Stores the value and returns true, with `rest` (when not null) at the
// first character after the digits; returns false and leaves `value`
// alone when no digit can be read or the digits do not fit in 32 bits.
bool read_hex_value(const char* text, uint32_t* value,
                    const char** rest = nullptr);

#endif  // QUARNEL_RUN_HEX_VALUE_H_
