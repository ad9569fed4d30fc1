// Names for addresses inside a listed segment: the label of the line that
// holds the address, and how far into that line it lies ("DATA8123+2").
#ifndef QUARNEL_LISTING_ADDRESS_NAMES_H_
#define QUARNEL_LISTING_ADDRESS_NAMES_H_

#include <cstdint>
#include <string>

#include "analysis/analysis.h"
#include "listing/names.h"

// The name a listing writes for the line at `position`: the user's name
// there (`names` may be null), else its first generated label, with
// `bank` as labels carry it; empty when the line has none.
std::string line_name(const Analysis& analysis, const Names* names,
                      uint32_t position, int bank);

// `address` as the name of its line, "+n" where it lies inside it; empty
// where no named line holds it.
std::string address_name(const Analysis& analysis, const Names* names,
                         uint32_t address, int bank);

#endif  // QUARNEL_LISTING_ADDRESS_NAMES_H_
