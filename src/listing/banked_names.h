// Names across segments: a JSR or JMP into a window that several banks
// share names the label of the bank the code selected there.
#ifndef QUARNEL_LISTING_BANKED_NAMES_H_
#define QUARNEL_LISTING_BANKED_NAMES_H_

#include <cstdint>
#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "listing/names.h"

class BankedNames {
 public:
  struct Part {
    const Analysis* analysis;
    const Names* names;  // may be null
  };
  // `parts` are the listed code segments; they must outlive this.
  explicit BankedNames(const std::vector<Part>& parts);

  enum Found { NotSwitched, Named, Unknown };
  // For `address` reached with `bank` selected (-1: not known): Named with
  // the label in that bank ("SUB06_8000+$4000" where the bank is listed
  // at another window than the one it runs at), Unknown where several
  // banks share the address
  // and which one is not known (or it has no label there), NotSwitched
  // where no switched bank holds it.
  Found find(uint32_t address, int bank, std::string* name) const;
  // The label at `address` in a bank of its own there; false where none.
  bool fixed_name(uint32_t address, std::string* name) const;

 private:
  std::vector<Part> parts_;
  std::vector<int> by_bank_;  // PRG bank number -> part, or -1
  int mirrored_ = -1;         // the part of a lone mirrored bank, or -1
  size_t banks_ = 0;                   // PRG banks in the file
  std::vector<bool> switched_window_;  // per CPU address below $10000
};

#endif  // QUARNEL_LISTING_BANKED_NAMES_H_
