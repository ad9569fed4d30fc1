/*
 * Indexes the listed segments once so that calls can be named across banks. The constructor maps
 * PRG bank numbers to parts, remembers a mirrored bank and marks each CPU address a switched bank
 * covers. find resolves an address in the selected bank, and fixed_name searches the unswitched
 * segments.
 */
#include "listing/banked_names.h"

#include <cstdio>

#include "listing/address_names.h"

BankedNames::BankedNames(const std::vector<Part>& parts)
    : parts_(parts), switched_window_(0x10000, false) {
  for (size_t i = 0; i < parts_.size(); ++i) {
    const Segment& segment = parts_[i].analysis->segment();
    if (segment.content != Segment::PrgBank) continue;
    ++banks_;
    // When several parts are mirrored, the last one wins.
    if (segment.mirrored) mirrored_ = static_cast<int>(i);
    if (by_bank_.size() <= segment.bank) by_bank_.resize(segment.bank + 1, -1);
    by_bank_[segment.bank] = static_cast<int>(i);
    if (!segment.switched) continue;
    uint32_t span = parts_[i].analysis->span();
    // Stops at $10000, so a span reaching past the top of the address space marks only the
    // addresses below it.
    for (uint32_t at = 0; at < span && segment.address + at < 0x10000; ++at) {
      switched_window_[segment.address + at] = true;
    }
  }
}

BankedNames::Found BankedNames::find(uint32_t address, int bank,
                                     std::string* name) const {
  // A selected number counts every PRG bank, modulo them.
  // A lone bank that shows again above itself is the one there.
  if (bank < 0 && mirrored_ >= 0) {
    bank = static_cast<int>(parts_[mirrored_].analysis->segment().bank);
  }
  if (bank >= 0 && banks_ > 0) {
    // With 8 PRG banks, a selected bank of 10 reads as bank 2.
    size_t selected = static_cast<size_t>(bank) % banks_;
    int index = selected < by_bank_.size() ? by_bank_[selected] : -1;
    uint32_t position = 0;
    if (index >= 0 && position_in_bank(parts_[index].analysis->segment(),
                                       address, &position) &&
        position < parts_[index].analysis->span()) {
      const Analysis& analysis = *parts_[index].analysis;
      const Segment& segment = analysis.segment();
      int own = segment.switched ? static_cast<int>(segment.bank) : -1;
      *name = address_name(analysis, parts_[index].names,
                           segment.address + position, own);
      if (name->empty()) return Unknown;
      // The bank seen at another window than the one it is listed at.
      uint32_t listed = segment.address + position;
      // Listed at $8123 but reached at $C123 adds "+$4000"; reached lower, the difference is
      // written with a minus.
      if (address != listed) {
        char shift[16];
        std::snprintf(shift, sizeof shift, address > listed ? "+$%X" : "-$%X",
                      address > listed ? address - listed : listed - address);
        *name += shift;
      }
      return Named;
    }
  }
  // When no bank gave a name, the address is Unknown if any switched bank covers it, else
  // NotSwitched.
  return address < switched_window_.size() && switched_window_[address]
             ? Unknown
             : NotSwitched;
}

bool BankedNames::fixed_name(uint32_t address, std::string* name) const {
  for (const Part& part : parts_) {
    const Analysis& analysis = *part.analysis;
    // Unsigned subtraction: an address below the segment wraps to a huge value and is skipped as
    // well.
    if (analysis.segment().switched ||
        address - analysis.segment().address >= analysis.span()) {
      continue;
    }
    *name = address_name(analysis, part.names, address, -1);
    // The first unswitched part holding the address decides; an empty name there gives false
    // without trying later parts.
    return !name->empty();
  }
  return false;
}
