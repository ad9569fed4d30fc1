/*
 * Holds the split command-line arguments and wipes their bytes when the list is destroyed.
 */
#include "run/arguments.h"

#include "base/text.h"
#include "platform/platform.h"

namespace {
const char kEmptyText[] = "";
}  // namespace

ArgumentList::ArgumentList(std::vector<std::string> arguments)
    : arguments_(std::move(arguments)) {}

ArgumentList::~ArgumentList() {
  for (std::string& argument : arguments_) wipe(&argument[0], argument.size());
}

const char* ArgumentList::at(int index) const {
  // Negative and too-large indexes share one static empty text, so its address is the same for
  // every list.
  if (index < 0 || index >= count()) return kEmptyText;
  return arguments_[static_cast<size_t>(index)].c_str();
}

ArgumentList split_arguments(const char* text) {
  return ArgumentList(platform::split_command_line(text));
}
