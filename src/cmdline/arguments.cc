/*
 * Keeps the program-wide split of the command line and fetches single arguments from it.
 * split_arguments widens the text, splits it, stores the vector in the argument list and releases
 * the previous one. argument_at splits its own copy of the text afresh on every call, then narrows
 * one entry into a buffer of its own. The temporary copies of the text are wiped before they are
 * freed.
 */
#include "cmdline/arguments.h"

#include <cstring>

#include "frame/text.h"

namespace {
// Every argument without a buffer points here, so all empty results share one address.
const char kEmptyText[] = "";
}  // namespace

ArgumentList& the_argument_list() {
  static ArgumentList list;
  return list;
}

const char* ArgumentText::c_str() const {
  return bytes != nullptr ? bytes.get() : kEmptyText;
}

int split_arguments(const char* text) {
  int needed = platform::wide_count(text);
  size_t capacity = 2 * static_cast<size_t>(needed);
  std::unique_ptr<platform::WideChar[]> wide(new platform::WideChar[capacity]);
  int count = 0;
  platform::WideChar** vector = nullptr;
  if (platform::to_wide(text, wide.get(), static_cast<int>(capacity))) {
    vector = platform::split_command_line(wide.get(), &count);
  }
  ArgumentList& list = the_argument_list();
  // The replaced vector is no longer reachable: give it back.
  if (list.argv != nullptr) platform::release_argument_vector(list.argv);
  list.argv = vector;
  if (vector == nullptr) count = 0;
  wipe(wide.get(), capacity * sizeof(platform::WideChar));
  return count;
}

ArgumentText argument_at(int index, const char* text) {
  OwnedText copy;
  copy.size = std::strlen(text) + 2;
  copy.bytes.reset(new char[copy.size]);
  std::memcpy(copy.bytes.get(), text, copy.size - 1);
  // This replaces the argument list, so every fetch also releases the vector of the split before
  // it.
  int count = split_arguments(copy.c_str());
  wipe(copy.bytes.get(), copy.size);
  copy.bytes.reset();

  ArgumentText argument;
  if (index < 0 || index >= count) return argument;
  const platform::WideChar* wide = the_argument_list().argv[index];
  // The count includes the terminator: "game.nes" needs 9 bytes.
  int size = platform::narrow_count(wide);
  argument.bytes.reset(new char[size]);
  argument.size = static_cast<size_t>(size);
  // A failed narrowing drops the buffer, so the caller gets the shared empty text.
  if (!platform::to_narrow(wide, argument.bytes.get(), size)) {
    argument.bytes.reset();
    argument.size = 0;
  }
  return argument;
}
