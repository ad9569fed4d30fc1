#include "listing/banked_names.h"

#include "listing/address_names.h"

BankedNames::BankedNames(const std::vector<Part>& parts)
    : parts_(parts), switched_window_(0x10000, false) {
  for (size_t i = 0; i < parts_.size(); ++i) {
    const Segment& segment = parts_[i].analysis->segment();
    if (segment.content != Segment::PrgBank) continue;
    ++banks_;
    if (!segment.switched) continue;
    if (switched_by_bank_.size() <= segment.bank) {
      switched_by_bank_.resize(segment.bank + 1, -1);
    }
    switched_by_bank_[segment.bank] = static_cast<int>(i);
    uint32_t span = parts_[i].analysis->span();
    for (uint32_t at = 0; at < span && segment.address + at < 0x10000; ++at) {
      switched_window_[segment.address + at] = true;
    }
  }
}

BankedNames::Found BankedNames::find(uint32_t address, int bank,
                                     std::string* name) const {
  // A selected number counts every PRG bank, modulo them.
  if (bank >= 0 && banks_ > 0) {
    size_t selected = static_cast<size_t>(bank) % banks_;
    int index = selected < switched_by_bank_.size()
                    ? switched_by_bank_[selected]
                    : -1;
    if (index >= 0) {
      const Analysis& analysis = *parts_[index].analysis;
      if (address - analysis.segment().address < analysis.span()) {
        *name = address_name(analysis, parts_[index].names, address,
                             static_cast<int>(analysis.segment().bank));
        return name->empty() ? Unknown : Named;
      }
    }
  }
  return address < switched_window_.size() && switched_window_[address]
             ? Unknown
             : NotSwitched;
}

bool BankedNames::fixed_name(uint32_t address, std::string* name) const {
  for (const Part& part : parts_) {
    const Analysis& analysis = *part.analysis;
    if (analysis.segment().switched ||
        address - analysis.segment().address >= analysis.span()) {
      continue;
    }
    *name = address_name(analysis, part.names, address, -1);
    return !name->empty();
  }
  return false;
}
