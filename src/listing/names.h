// Users' names and comments, resolved for one listed segment.
#ifndef QUARNEL_LISTING_NAMES_H_
#define QUARNEL_LISTING_NAMES_H_

#include <cstdint>
#include <string>
#include <unordered_map>

struct Names {
  struct Entry {
    std::string name;  // may be empty: a comment only
    std::string comment;
  };
  // At positions of the segment (offset - the segment's offset).
  std::unordered_map<uint32_t, Entry> own;
  // At CPU addresses outside it (RAM, registers, banks of their own);
  // shared by every segment, owned by the caller.
  const std::unordered_map<uint32_t, std::string>* elsewhere = nullptr;
  // Names for stores only, where a register does something else when
  // written ($4017); owned by the caller, may be null.
  const std::unordered_map<uint32_t, std::string>* stored_elsewhere = nullptr;

  const Entry* at(uint32_t position) const {
    auto found = own.find(position);
    return found == own.end() ? nullptr : &found->second;
  }
  // The name an operand that points at `address` is written with, or
  // null. `outside_only` keeps to names defined before the code; `store`
  // says the instruction writes there.
  const std::string* for_address(uint32_t address, uint32_t first,
                                 uint32_t span, bool outside_only,
                                 bool store = false) const {
    uint32_t position = address - first;
    // A store into the ROM's window writes a mapper's register.
    if (store && stored_elsewhere != nullptr && address >= 0x8000) {
      auto stored = stored_elsewhere->find(address);
      if (stored != stored_elsewhere->end()) return &stored->second;
    }
    if (position < span) {
      const Entry* entry = outside_only ? nullptr : at(position);
      return entry != nullptr && !entry->name.empty() ? &entry->name
                                                      : nullptr;
    }
    if (store && stored_elsewhere != nullptr) {
      auto stored = stored_elsewhere->find(address);
      if (stored != stored_elsewhere->end()) return &stored->second;
    }
    if (elsewhere == nullptr) return nullptr;
    auto found = elsewhere->find(address);
    return found == elsewhere->end() ? nullptr : &found->second;
  }
};

#endif  // QUARNEL_LISTING_NAMES_H_
