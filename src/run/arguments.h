// The command line as a list of arguments, split once per run.
#ifndef QUARNEL_RUN_ARGUMENTS_H_
#define QUARNEL_RUN_ARGUMENTS_H_

#include <string>
#include <vector>

// The arguments after the program name, as 8-bit texts. Wipes them when it
// goes: command lines may carry what the user would not leave in memory.
class ArgumentList {
 public:
  explicit ArgumentList(std::vector<std::string> arguments);
  ~ArgumentList();
  ArgumentList(ArgumentList&& other) = default;
  ArgumentList(const ArgumentList&) = delete;
  ArgumentList& operator=(const ArgumentList&) = delete;

  int count() const { return static_cast<int>(arguments_.size()); }
  // Argument `index`, or the shared empty text for any index outside the
  // list. The text lives as long as the list.
  const char* at(int index) const;

 private:
  std::vector<std::string> arguments_;
};

// Splits `text` (the command line after the program name) as the host
// splits a command line.
ArgumentList split_arguments(const char* text);

// Argument `index` of `arguments`, or the shared empty text.
inline const char* argument_at(const ArgumentList& arguments, int index) {
  return arguments.at(index);
}

#endif  // QUARNEL_RUN_ARGUMENTS_H_
