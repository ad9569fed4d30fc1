/*
 * Follows a run instruction by instruction, keeping origins instead of values for A, X, Y, the 2
 * KiB of RAM and work RAM: the PRG byte or the immediate instruction each byte came from, or two
 * origins for a sum. see() must be called before each instruction executes. It first checks reads
 * through a pointer or from an absolute indexed table, then moves origins the way the
 * instruction's register effect moves bytes. What those reads show is added to the shared
 * PointerSightings and journaled, so commit() keeps and take_back() removes everything added since
 * the last commit.
 */
#include "analysis/pointer_watch.h"

#include <algorithm>

#include "cpu/effective_address.h"
#include "cpu/register_effects.h"
#include "image/nes_memory.h"

PointerWatch::PointerWatch(const NesBoard& board, ByteView prg,
                           PointerSightings* sightings)
    : board_(board),
      prg_(prg),
      sightings_(sightings),
      ram_(kNesRamSize),
      work_ram_(kWorkRamSize) {}

void PointerWatch::power_on() {
  a_ = x_ = y_ = 0;
  std::fill(ram_.begin(), ram_.end(), 0);
  std::fill(work_ram_.begin(), work_ram_.end(), 0);
}

// RAM gives the origin stored there, and a mapped PRG address gives that PRG byte itself. PRG is
// checked before work RAM, so an address the board maps to PRG never yields a work RAM origin.
// Anything else has no origin (0).
uint64_t PointerWatch::memory(uint16_t address) const {
  if (in_nes_ram(address)) return ram_[nes_ram_index(address)];
  int64_t offset = board_.prg_offset(address);
  if (offset >= 0) return origin(kPrg, offset);
  if (in_work_ram(address)) return work_ram_[address - kWorkRam];
  return 0;
}

// Stores anywhere but RAM, or work RAM the board does not map to PRG, are dropped.
void PointerWatch::set_memory(uint16_t address, uint64_t value) {
  if (in_nes_ram(address)) {
    ram_[nes_ram_index(address)] = value;
  } else if (in_work_ram(address) && board_.prg_offset(address) < 0) {
    work_ram_[address - kWorkRam] = value;
  }
}

// Pointer bytes come from the board's real memory and the real X and Y, not from origins.
uint16_t PointerWatch::effective(InstructionClass kind, uint16_t operand,
                                 uint8_t x, uint8_t y) const {
  return effective_address(kind, operand, x, y,
                           [this](uint16_t at) { return board_.peek(at); });
}

// The two bytes of a pointer the code read through: a word is taken
// before a pair of bytes from anywhere.
void PointerWatch::pointer_used(uint16_t low, uint16_t high) {
  // Each origin value holds up to two terms: the low 32 bits and, for a sum, the high 32 bits. A
  // term of 0 is no origin, and note_pointer refuses it.
  uint64_t from_low = memory(low), from_high = memory(high);
  uint32_t lows[2] = {static_cast<uint32_t>(from_low),
                      static_cast<uint32_t>(from_low >> 32)};
  uint32_t highs[2] = {static_cast<uint32_t>(from_high),
                       static_cast<uint32_t>(from_high >> 32)};
  // A byte made of one thing stands as it is; of a sum, the pointer its
  // term makes must lie within an index of the one used, and two bytes of
  // PRG apart from each other are no split table's entry.
  const int used = board_.peek(low) | board_.peek(high) << 8;
  const bool sum = lows[1] != 0 || highs[1] != 0;
  // Example: a used pointer of $C0A5 and a term pair making $C000 differ by $A5, so the pair
  // passes; $C200 would not.
  auto near = [&](uint32_t l, uint32_t h) {
    if (!sum) return true;
    if (l >> 28 == kPrg && h != l + 1) return false;
    int made = byte_of(l) | byte_of(h) << 8;
    return used - made < 0x100 && made - used < 0x100;
  };
  // The other term of the low byte's sum, from PRG, indexes the table
  // the pointer's base addresses (LDA #<strings / ADC offsets,X).
  auto indexed = [&](uint32_t l, uint32_t h) {
    uint32_t other = l == lows[0] ? lows[1] : lows[0];
    if (other != 0) {
      indexed_read(other, static_cast<uint16_t>(byte_of(l) | byte_of(h) << 8));
    }
  };
  // First pass: a low and a high term that are consecutive PRG bytes (a word) win over any other
  // pairing.
  for (uint32_t l : lows) {
    for (uint32_t h : highs) {
      if (l >> 28 == kPrg && h == l + 1 && near(l, h) && note_pointer(l, h)) {
        indexed(l, h);
        return;
      }
    }
  }
  // Second pass: the first pair note_pointer accepts is noted, and the rest are ignored.
  for (uint32_t l : lows) {
    for (uint32_t h : highs) {
      if (near(l, h) && note_pointer(l, h)) {
        indexed(l, h);
        return;
      }
    }
  }
}

uint8_t PointerWatch::byte_of(uint32_t from) const {
  // An immediate's origin is its opcode's PRG offset, so its operand is the next byte. Offsets
  // past PRG read as 0.
  uint32_t at = (from & 0x0FFFFFFF) + (from >> 28 == kImmediate ? 1 : 0);
  return at < prg_.size ? prg_.bytes[at] : 0;
}

bool PointerWatch::note_pointer(uint32_t from_low, uint32_t from_high) {
  Kind kind = static_cast<Kind>(from_low >> 28);
  if (kind == kNone || kind != static_cast<Kind>(from_high >> 28)) return false;
  uint32_t at_low = from_low & 0x0FFFFFFF, at_high = from_high & 0x0FFFFFFF;
  if (kind == kPrg && at_high == at_low + 1) {
    if (sightings_->words.insert(at_low).second) {
      journal_.push_back(Added{0, {at_low, 0}});
    }
  } else if (kind == kPrg && at_high != at_low) {
    if (sightings_->splits.insert({at_low, at_high}).second) {
      journal_.push_back(Added{1, {at_low, at_high}});
    }
  } else if (kind == kImmediate && at_high != at_low) {
    if (sightings_->immediates.insert({at_low, at_high}).second) {
      journal_.push_back(Added{2, {at_low, at_high}});
      // The target is resolved through the board's current mapping, and only when the pair is
      // first seen.
      int64_t target = board_.prg_offset(
          static_cast<uint16_t>(byte_of(from_low) | byte_of(from_high) << 8));
      if (target >= 0) {
        sightings_->immediate_targets[{at_low, at_high}] =
            static_cast<uint32_t>(target);
      }
    }
  } else {
    return false;
  }
  return true;
}

void PointerWatch::take_back() {
  for (const Added& added : journal_) {
    // The journal holds only sightings this watch inserted, so ones present before are never
    // erased.
    if (added.set == 0) sightings_->words.erase(added.what.first);
    if (added.set == 1) sightings_->splits.erase(added.what);
    if (added.set == 3) sightings_->offsets.erase(added.what);
    if (added.set == 2) {
      sightings_->immediates.erase(added.what);
      sightings_->immediate_targets.erase(added.what);
    }
  }
  journal_.clear();
}

void PointerWatch::indexed_read(uint64_t index, uint16_t base) {
  uint32_t from = static_cast<uint32_t>(index);
  int64_t table = board_.prg_offset(base);
  // Only a PRG byte used as the index into a table the board maps to PRG is recorded.
  if (from >> 28 != kPrg || table < 0) return;
  std::pair<uint32_t, uint32_t> seen{from & 0x0FFFFFFF,
                                     static_cast<uint32_t>(table)};
  if (sightings_->offsets.insert(seen).second) {
    journal_.push_back(Added{3, seen});
  }
}

void PointerWatch::see(uint16_t pc, uint8_t opcode, uint16_t operand,
                       uint32_t registers) {
  const InstructionSet set = InstructionSet::WithUnofficial;
  InstructionClass kind = class_of(opcode, set);
  // Packed registers: X is in bits 8-15, Y in 16-23 and the stack pointer in 24-31, whose byte
  // lives at $0100 plus it.
  uint8_t x = static_cast<uint8_t>(registers >> 8);
  uint8_t y = static_cast<uint8_t>(registers >> 16);
  uint16_t stack = static_cast<uint16_t>(0x100 | (registers >> 24));
  uint16_t address = effective(kind, operand, x, y);
  if (kind == InstructionClass::IndirectX) {
    // The pointer and its high byte wrap within the zero page: ($FF,X) with X=1 reads $00 and $01.
    uint8_t pointer = static_cast<uint8_t>(operand + x);
    pointer_used(pointer, static_cast<uint8_t>(pointer + 1));
  } else if (kind == InstructionClass::IndirectY) {
    pointer_used(static_cast<uint8_t>(operand),
                 static_cast<uint8_t>(operand + 1));
  } else if (kind == InstructionClass::JumpIndirect) {
    pointer_used(operand, pointer_high_byte(operand, set));
  }
  if (absolute_index_register(kind) >= 0 &&
      access_of(opcode, set) == Access::Read) {
    // For an absolute indexed read, 1 selects X's origin and any other non-negative value selects
    // Y's; the operand is the table's base.
    indexed_read(absolute_index_register(kind) == 1 ? x_ : y_, operand);
  }
  auto loaded = [&]() {
    // An immediate's origin is its own instruction's PRG offset. Every other load takes the origin
    // of the byte at the effective address.
    return kind == InstructionClass::Immediate
               ? origin(kImmediate, board_.prg_offset(pc))
               : memory(address);
  };
  // An index added to a base the code keeps in memory (LDA i / CLC /
  // ADC base / STA p), or a base and an index.
  Operation operation = operation_of(opcode, set);
  // A non-immediate ADC or SBC adds the operand's origin as a second term, so LDA #<strings / ADC
  // offsets,X leaves A holding both. An immediate operand leaves A's origin as it was.
  if ((operation == Operation::ADC || operation == Operation::SBC) &&
      kind != InstructionClass::Immediate) {
    a_ = sum(a_, memory(address));
  }
  switch (register_effect(opcode, set)) {
    case RegisterEffect::None: break;
    case RegisterEffect::LoadA: a_ = loaded(); break;
    case RegisterEffect::LoadX: x_ = loaded(); break;
    case RegisterEffect::LoadY: y_ = loaded(); break;
    case RegisterEffect::LoadAX: a_ = x_ = loaded(); break;
    case RegisterEffect::StoreA: set_memory(address, a_); break;
    case RegisterEffect::StoreX: set_memory(address, x_); break;
    case RegisterEffect::StoreY: set_memory(address, y_); break;
    case RegisterEffect::AToX: x_ = a_; break;
    case RegisterEffect::AToY: y_ = a_; break;
    case RegisterEffect::XToA: a_ = x_; break;
    case RegisterEffect::YToA: a_ = y_; break;
    case RegisterEffect::PushA: set_memory(stack, a_); break;
    case RegisterEffect::PullA:
      // S points at the next free byte, so PLA reads S+1, wrapping within page 1.
      a_ = memory(static_cast<uint16_t>(0x100 | ((stack + 1) & 0xFF)));
      break;
    case RegisterEffect::PushTwo:
      set_memory(stack, 0);
      set_memory(static_cast<uint16_t>(0x100 | ((stack - 1) & 0xFF)), 0);
      break;
    case RegisterEffect::ClearA: a_ = 0; break;
    case RegisterEffect::ClearX: x_ = 0; break;
    case RegisterEffect::ClearY: y_ = 0; break;
    case RegisterEffect::ClearAX: a_ = x_ = 0; break;
    case RegisterEffect::ClearAMemory:
      a_ = 0;
      set_memory(address, 0);
      break;
    case RegisterEffect::ClearMemory:
      // A pointer stepped by INC or DEC stays what it was made of.
      if (operation != Operation::INC && operation != Operation::DEC) {
        set_memory(address, 0);
      }
      break;
  }
}
