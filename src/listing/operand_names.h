// The one place a listing turns an address into a name: operands, table
// entries and vectors, in the segment, in another bank or a fixed bank,
// and users' names, for every dialect.
#ifndef QUARNEL_LISTING_OPERAND_NAMES_H_
#define QUARNEL_LISTING_OPERAND_NAMES_H_

#include <cstdint>
#include <string>

#include "analysis/analysis.h"
#include "base/output.h"
#include "cpu/opcode_table.h"
#include "listing/banked_names.h"
#include "listing/names.h"

class OperandNames {
 public:
  // `names` and `banked` may be null; all three must outlive this. `bank`
  // is the number the segment's own labels carry, or -1.
  OperandNames(const Analysis& analysis, const Names* names,
               const BankedNames* banked, int bank)
      : analysis_(analysis), names_(names), banked_(banked), bank_(bank) {}

  int bank() const { return bank_; }

  // The name of `address` inside the segment, or empty.
  std::string own(uint32_t address) const;
  // The same, else in a fixed bank that another part lists.
  std::string anywhere(uint32_t address) const;
  // Where the JSR, JMP or read at `position` goes in a window that banks
  // share: Named with its name there, Unknown, or NotSwitched.
  BankedNames::Found banked(uint32_t position, std::string* name) const;
  // "#<NAME", "#>(DATA8123+2)" for an immediate's note; empty where the
  // address it holds has no name.
  std::string immediate(const AddressNote& note) const;
  // The name of `address` that an instruction at `position` reads or
  // writes: the segment's, another bank's the run saw, a fixed bank's.
  std::string read(uint32_t position, uint32_t address) const;
  // A table entry as written after "<" or ">" or alone: "NAME-1",
  // "(NAME+2)", "DATAAA62-DATAAA55"; empty where it has no name. `word`:
  // the entry is a whole word.
  std::string entry(const AddressNote& note, bool word) const;

  // The user's name the operand points at, or null. `before_code`: a
  // zero-page name must be defined before the code; `stores`: the
  // instruction writes there.
  const std::string* user(const Instruction& instruction, bool before_code,
                          bool stores) const {
    if (names_ == nullptr) return nullptr;
    return user_name(instruction, before_code, stores);
  }
  // The segment's DATA label is what an absolute operand names (LABEL).
  bool data_label(const Instruction& instruction, bool labels) const {
    uint32_t position = instruction.operand - analysis_.segment().address;
    bool absolute = addresses_absolute(instruction.instruction_class);
    return labels && absolute && instruction.operand >= 0x100 &&
           position < analysis_.span() &&
           (analysis_.labels_at(position) & kDataLabel) != 0;
  }
  // Whether code writes the operand of the JSR or JMP at `position`: its
  // target is the number the file holds, no label's.
  bool patched(uint32_t position) const {
    return analysis_.noted(position) &&
           analysis_.note_at(position).kind == AddressNote::Patched;
  }
  // A label operand (`labelled`) at the segment's own address in a bank
  // whose names carry the bank.
  bool own_label(const Instruction& instruction, bool labelled) const {
    return bank_ >= 0 && labelled &&
           instruction.target - analysis_.segment().address <
               analysis_.span();
  }

 private:
  const std::string* user_name(const Instruction& instruction,
                               bool before_code, bool stores) const;

  const Analysis& analysis_;
  const Names* names_;
  const BankedNames* banked_;
  int bank_;
};

// A label's name after its kind: "8123", or "03_8123" in a bank (>= 0)
// whose addresses other banks share.
inline void write_label_name(LineWriter& line, uint32_t address, int bank) {
  if (bank >= 0) {
    line.hex(static_cast<uint32_t>(bank), 2);
    line.text("_");
  }
  line.hex(address, 4);
}

// The address a note or an operand holds, as its name: "DATA8123+2",
// "JUMP8123-1" where the bytes hold one less. With `bracket` (behind "<"
// or ">", which bind tighter than "+" and "-") an expression is bracketed.
std::string pointed_name(const std::string& name, uint8_t minus,
                         bool bracket);

#endif  // QUARNEL_LISTING_OPERAND_NAMES_H_
