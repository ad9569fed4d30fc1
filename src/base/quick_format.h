// A fast formatter for the few conversions the listings use.
#ifndef QUARNEL_BASE_QUICK_FORMAT_H_
#define QUARNEL_BASE_QUICK_FORMAT_H_

#include <cstdarg>
#include <cstddef>

// Formats like vsnprintf for formats made only of plain text, "%%", "%s"
// and "%X" with an optional zero flag and width ("%04X"; unsigned int).
// Writes the text without terminator into `out` and stores its length.
// False, with `out` in an undefined state, for any other conversion or
// when the text does not fit in `capacity` bytes.
bool quick_format(char* out, size_t capacity, size_t* length,
                  const char* format, va_list arguments);

#endif  // QUARNEL_BASE_QUICK_FORMAT_H_
