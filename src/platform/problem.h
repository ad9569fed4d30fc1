// Why an operation failed: the one record every operation that can fail
// fills, from the platform up to the run.
#ifndef QUARNEL_PLATFORM_PROBLEM_H_
#define QUARNEL_PLATFORM_PROBLEM_H_

#include <string>

namespace platform {

// The system's text for an error code (per host).
const char* error_text(int error);

struct Problem {
  std::string what;    // the step that failed, its path quoted in it
  std::string path;    // the file it concerns, or empty
  int error = 0;       // the system's error code, or 0
  std::string reason;  // why, where no error code says it
  std::string aftermath;  // what undoing the step could not put back

  // "what: reason", "what: <the system's text for error>" or "what", then
  // "; aftermath".
  std::string message() const {
    std::string text = what;
    if (!reason.empty()) {
      text += ": " + reason;
    } else if (error != 0) {
      text += std::string(": ") + error_text(error);
    }
    return aftermath.empty() ? text : text + "; " + aftermath;
  }
};

// 1234567 as "1,234,567".
inline std::string grouped(unsigned long long number) {
  std::string digits = std::to_string(number);
  for (size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
  return digits;
}

// What an APPEND that could not be undone leaves: its created file, or
// more than its old `length` bytes.
inline std::string undo_left(bool created, unsigned long long length) {
  return created ? "the file it created could not be removed"
                 : "the file could not be cut back to its old " +
                       grouped(length) + " bytes";
}

// `text` with the path in quotes: cannot create "x.s".
inline std::string naming(const char* text, const std::string& path) {
  return std::string(text) + " \"" + path + "\"";
}

}  // namespace platform

#endif  // QUARNEL_PLATFORM_PROBLEM_H_
