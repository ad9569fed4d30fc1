#include "analysis/cartridge.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "analysis/address_naming.h"
#include "analysis/bank_evidence.h"
#include "analysis/board_run.h"
#include "analysis/flat_run.h"
#include "analysis/pointer_entries.h"
#include "analysis/run_evidence.h"
#include "analysis/sweep.h"
#include "analysis/trace.h"
#include "cpu/decode.h"
#include "image/boards.h"

bool holds_code(const Segment& segment) {
  return segment.content == Segment::Range ||
         segment.content == Segment::PrgBank;
}

namespace {

// The code segments of a listing, found by address and by bank number.
class CodeSegments {
 public:
  CodeSegments(std::vector<Listed>* listed, uint32_t image_size)
      : image_size_(image_size) {
    for (Listed& part : *listed) {
      if (!holds_code(part.segment)) continue;
      if (!part.segment.switched) fixed_.push_back(&part);
      if (part.segment.content != Segment::PrgBank) continue;
      ++banks_;
      if (by_number_.size() <= part.segment.bank) {
        by_number_.resize(part.segment.bank + 1, nullptr);
      }
      by_number_[part.segment.bank] = &part;
      if (part.segment.mirrored) mirrored_ = &part;
    }
  }
  // The segment of its own (no bank shares its window) that holds
  // `address`, or null.
  Listed* fixed_at(uint32_t address) const {
    for (Listed* part : fixed_) {
      if (holds(*part, address)) return part;
    }
    return nullptr;
  }
  // The PRG bank a selected number names: every PRG bank counts, modulo
  // them. Null where there is none.
  Listed* selected(int number) const {
    if (banks_ == 0 || number < 0) return nullptr;
    size_t bank = static_cast<size_t>(number) % banks_;
    return bank < by_number_.size() ? by_number_[bank] : nullptr;
  }
  // A lone bank that shows again above itself, or null.
  Listed* mirrored() const { return mirrored_; }
  // Where code leaving another segment with `bank` switched in arrives at
  // `address`: a segment of its own there, or the switched bank the code
  // selected. Null where none holds it.
  Listed* owner(uint32_t address, int bank) const {
    if (Listed* fixed = fixed_at(address)) return fixed;
    Listed* chosen = selected(bank);
    return chosen != nullptr && chosen->segment.switched &&
                   holds(*chosen, address)
               ? chosen
               : nullptr;
  }

 private:
  bool holds(const Listed& part, uint32_t address) const {
    return address - part.segment.address <
           part.segment.bytes_in(image_size_);
  }

  uint32_t image_size_;
  std::vector<Listed*> fixed_;
  std::vector<Listed*> by_number_;
  size_t banks_ = 0;
  Listed* mirrored_ = nullptr;
};

// A label outside a bank that a fixed bank holds belongs to that bank:
// it defines it, at its line or by an equate.
void hand_labels_to_fixed_banks(const CodeSegments& segments,
                                std::vector<Listed>* listed) {
  for (Listed& from : *listed) {
    if (from.analysis == nullptr) continue;
    std::vector<uint64_t> kept;
    for (uint64_t label : from.analysis->take_outside_labels()) {
      uint32_t address = static_cast<uint32_t>(label >> 8);
      Listed* owner = segments.fixed_at(address);
      if (owner != nullptr && owner->analysis != nullptr) {
        owner->analysis->add_label(address, static_cast<uint8_t>(label & 0xFF));
      } else {
        kept.push_back(label);
      }
    }
    from.analysis->keep_outside_labels(std::move(kept));
  }
}

// A switched bank's vectors name a label where they point: in the bank
// itself (it is mapped there when they are taken), else in a bank of its
// own there.
void label_vector_targets(ByteView image, const Listed& from,
                          const CodeSegments& segments) {
  Analysis& analysis = *from.analysis;
  if (!from.segment.switched) return;
  for (uint32_t i = 0; i < analysis.vector_words(); ++i) {
    const uint8_t* word =
        image.bytes + from.segment.offset + analysis.vector_position() + 2 * i;
    uint32_t target = word[0] | word[1] << 8;
    if (target - from.segment.address < analysis.span()) {
      analysis.add_label(target, kJumpLabel);
      continue;
    }
    Listed* to = segments.fixed_at(target);
    if (to != nullptr && to->analysis != nullptr) {
      to->analysis->add_label(target, kJumpLabel);
    }
  }
}

// A JSR or JMP into a bank that shares its window, where the bank is
// known, names a label there: SUB for a call, JUMP for a jump.
void label_bank_entries(ByteView image, const CodeSegments& segments,
                        const std::vector<Listed>& listed) {
  for (const Listed& from : listed) {
    if (from.analysis == nullptr) continue;
    for (const AddressNote& note : from.analysis->notes()) {
      if (note.kind != AddressNote::Banked) continue;
      Listed* owner = note.bank >= 0 ? segments.selected(note.bank)
                                     : segments.mirrored();
      uint32_t position = 0;
      if (owner == nullptr || owner->analysis == nullptr ||
          !position_in_bank(owner->segment, note.address, &position)) {
        continue;
      }
      uint8_t opcode = image.bytes[from.segment.offset + note.position];
      owner->analysis->add_label(owner->segment.address + position,
                                 is_call(opcode, InstructionSet::Documented)
                                     ? kSubroutineLabel
                                 : goes_to_operand(opcode,
                                                   InstructionSet::Documented)
                                     ? kJumpLabel
                                     : kDataLabel);
    }
    label_vector_targets(image, from, segments);
  }
}

// PRG: from the first PRG bank to the end of the last. False without one.
bool prg_of(const std::vector<Listed>& listed, uint32_t image_size,
            uint32_t* first, uint32_t* size) {
  bool found = false;
  uint32_t end = 0;
  for (const Listed& part : listed) {
    if (part.segment.content != Segment::PrgBank) continue;
    if (!found) *first = part.segment.offset;
    found = true;
    end = part.segment.end();
  }
  if (!found || end > image_size) return false;
  *size = end - *first;
  return true;
}

// Addresses stored into a pointer that a JMP (ptr) jumps through, as
// entries of the bank that stored them where it holds them, else of the
// fixed bank there; those not yet code and not routed before. Whether any.
bool route_pointer_entries(ByteView image, const CodeSegments& segments,
                           const std::vector<Listed>& listed,
                           std::unordered_set<uint64_t>* routed,
                           std::vector<std::vector<uint32_t>>* extra,
                           std::vector<bool>* again) {
  std::vector<const Analysis*> analyses;
  for (const Listed& part : listed) analyses.push_back(part.analysis.get());
  bool news = false;
  for (const PointerEntry& entry : pointer_entries(image, analyses)) {
    const Listed& from = listed[entry.from];
    const Listed* to = entry.address - from.segment.address < from.analysis->span()
                           ? &from
                           : segments.fixed_at(entry.address);
    if (to == nullptr || to->analysis == nullptr) continue;
    uint32_t position = entry.address - to->segment.address;
    size_t owner = static_cast<size_t>(to - listed.data());
    if (to->analysis->role_at(position) == Role::Opcode ||
        !routed->insert(uint64_t{owner} << 32 | entry.address).second) {
      continue;
    }
    (*extra)[owner].push_back(entry.address);
    (*again)[owner] = news = true;
  }
  return news;
}

// Traces every code segment; where code leaves one bank for another, the
// other is traced again with that entry, until none is new (three rounds
// at most).
void trace_all(ByteView image, const CartridgeOptions& options,
               const PrgLog& log, const std::unordered_map<uint32_t, int>& entered,
               std::vector<Listed>* listed) {
  const CodeSegments segments(listed, image.size);
  std::vector<std::vector<uint32_t>> extra(listed->size());
  std::unordered_set<uint64_t> routed;  // segment << 32 | entry, once each
  std::vector<bool> again(listed->size(), true);
  uint32_t prg_first = 0, prg_size = 0;
  prg_of(*listed, image.size, &prg_first, &prg_size);
  for (int round = 0; round < 3; ++round) {
    std::vector<std::vector<Departure>> leaving(listed->size());
    for (size_t i = 0; i < listed->size(); ++i) {
      Listed& part = (*listed)[i];
      if (!holds_code(part.segment) || !again[i]) continue;
      TraceInput input;
      input.entries = options.entries;
      input.entries.insert(input.entries.end(), extra[i].begin(),
                           extra[i].end());
      for (const auto& entry : options.bank_entries) {
        if (part.segment.content == Segment::PrgBank &&
            part.segment.bank == entry.first) {
          input.entries.push_back(entry.second);
        }
      }
      input.labels = options.labels;
      input.log = log.of(part.segment, image.size);
      input.mapper = options.mapper;
      input.prg_size = prg_size;
      input.set = options.set;
      input.entered = entered.empty() ? nullptr : &entered;
      input.hints = &options.traced;
      part.analysis.reset(
          new Analysis(trace(image, part.segment, input, &leaving[i])));
      again[i] = false;
    }
    bool news = false;
    for (size_t i = 0; i < listed->size(); ++i) {
      for (const Departure& departure : leaving[i]) {
        Listed* to = segments.owner(departure.address, departure.bank);
        size_t owner = to == nullptr ? i : static_cast<size_t>(to - listed->data());
        if (owner == i ||
            !routed.insert(uint64_t{owner} << 32 | departure.address).second) {
          continue;
        }
        extra[owner].push_back(departure.address);
        again[owner] = news = true;
      }
    }
    news = route_pointer_entries(image, segments, *listed, &routed, &extra,
                                 &again) || news;
    if (!news) break;
  }
}

// Stretches of logged code decode from their starts; an opcode there that
// only the unofficial set knows ran on the real machine.
bool logged_unofficial_opcode(ByteView image, const PrgLog& log,
                              const std::vector<Listed>& listed,
                              uint32_t* address) {
  for (const Listed& part : listed) {
    const uint8_t* logged = log.of(part.segment, image.size);
    if (logged == nullptr || !holds_code(part.segment)) continue;
    uint32_t span = part.segment.bytes_in(image.size);
    for (uint32_t position = 0; position < span;) {
      bool starts = (logged[position] & kLoggedCode) &&
                    (position == 0 || !(logged[position - 1] & kLoggedCode));
      if (!starts) {
        ++position;
        continue;
      }
      // Along the stretch, one instruction after another.
      while (position < span && (logged[position] & kLoggedCode)) {
        Instruction instruction;
        if (!decode(image, part.segment.offset + position,
                    part.segment.address + position, &instruction,
                    InstructionSet::WithUnofficial) ||
            instruction.flow == Flow::Undefined) {
          break;
        }
        if (!in_set(instruction.opcode, InstructionSet::Documented)) {
          *address = instruction.address;
          return true;
        }
        position += instruction.length;
      }
      while (position < span && (logged[position] & kLoggedCode)) ++position;
    }
  }
  return false;
}

// Per file offset of a JSR, JMP or read the run saw reach one PRG bank:
// the number of the listed bank that holds where it went.
std::unordered_map<uint32_t, int> banks_entered(
    const BoardRun& run, uint32_t prg_first,
    const std::vector<Listed>& listed) {
  std::vector<const Segment*> banks;
  for (const Listed& part : listed) {
    if (part.segment.content == Segment::PrgBank) banks.push_back(&part.segment);
  }
  std::unordered_map<uint32_t, int> entered;
  for (const auto& far : run.far_targets) {
    if (far.second < 0) continue;
    uint64_t target = prg_first + static_cast<uint64_t>(far.second);
    auto after = std::upper_bound(
        banks.begin(), banks.end(), target,
        [](uint64_t at, const Segment* bank) { return at < bank->offset; });
    if (after == banks.begin()) continue;
    const Segment& bank = **(after - 1);
    if (target < uint64_t{bank.offset} + bank.size) {
      entered[prg_first + far.first] = static_cast<int>(bank.bank);
    }
  }
  return entered;
}

// A program that is no cartridge run on 64 KiB of RAM: what ran added to
// `log` as `merged`. False when it could not be run (more than one code
// segment, or one that does not fit below $10000).
bool run_plain_program(ByteView image, const CartridgeOptions& options,
                       const PrgLog& log, const std::vector<Listed>& listed,
                       PrgLog* merged, CartridgeReport* report) {
  const Segment* code = nullptr;
  for (const Listed& part : listed) {
    if (!holds_code(part.segment)) continue;
    if (code != nullptr) return false;
    code = &part.segment;
  }
  uint32_t held = code == nullptr ? 0 : code->bytes_in(image.size);
  if (held == 0) return false;
  BoardRun run =
      run_flat(ByteView{image.bytes + code->offset, held}, code->address,
               options.entries, options.set, options.run_budget);
  if (!run.ran) return false;
  *merged = log_with_run(log, run, code->offset);
  if (run.unofficial) {
    report->unofficial = CartridgeReport::RanUnofficial;
    report->unofficial_at = run.unofficial_at;
  }
  return true;
}

// The program run on an NES board: banks placed where they ran, and what
// ran added to `log` as `merged`. False when it could not be run.
bool run_program(ByteView image, const CartridgeOptions& options,
                 const PrgLog& log, std::vector<Listed>* listed,
                 PrgLog* merged, PointerSightings* pointers,
                 std::unordered_map<uint32_t, int>* entered,
                 CartridgeReport* report) {
  if (!options.code || !options.trace || options.run_budget == 0) {
    return false;
  }
  if (!options.banks) {
    return run_plain_program(image, options, log, *listed, merged, report);
  }
  uint32_t first = 0, size = 0;
  if (options.mapper < 0 || !prg_of(*listed, image.size, &first, &size)) {
    return false;
  }
  BoardRun run = run_board(ByteView{image.bytes + first, size},
                           static_cast<uint32_t>(options.mapper),
                           options.run_budget);
  if (!run.ran) return false;
  place_banks_by_run(run, first, listed);
  *merged = log_with_run(log, run, first);
  *pointers = std::move(run.pointers);
  *entered = banks_entered(run, first, *listed);
  if (run.unofficial) {
    report->unofficial = CartridgeReport::RanUnofficial;
    report->unofficial_at = run.unofficial_at;
  }
  return true;
}

}  // namespace

PrgLog hinted_log(const PrgLog& log, const PrgLog& hints) {
  if (!log.present) return hints;
  PrgLog out = log;
  for (size_t i = 0; i < out.log.prg.size(); ++i) {
    uint64_t at = uint64_t{log.first} + i;
    if (at < hints.first || at - hints.first >= hints.log.prg.size()) continue;
    uint8_t hint = hints.log.prg[at - hints.first];
    uint8_t& byte = out.log.prg[i];
    if (hint & kLoggedData) {
      byte = kLoggedData;
    } else if (hint & kLoggedCode) {
      byte = static_cast<uint8_t>((byte & ~kLoggedData) | hint);
    } else {
      byte |= hint;
    }
  }
  return out;
}

void analyse_cartridge(ByteView image, const CartridgeOptions& asked,
                       const PrgLog& given, std::vector<Listed>* listed,
                       CartridgeReport* report) {
  CartridgeOptions options = asked;
  PrgLog merged;
  PointerSightings pointers;
  std::unordered_map<uint32_t, int> entered;
  const bool ran = run_program(image, options, given, listed, &merged,
                               &pointers, &entered, report);
  const PrgLog& seen = ran ? merged : given;
  PrgLog with_hints;
  if (options.hints != nullptr) with_hints = hinted_log(seen, *options.hints);
  const PrgLog& log = options.hints != nullptr ? with_hints : seen;
  if (options.keep_seen) report->seen = seen;
  uint32_t address = 0;
  if (report->unofficial == CartridgeReport::NoUnofficial && options.code &&
      options.set == InstructionSet::Documented &&
      logged_unofficial_opcode(image, given, *listed, &address)) {
    report->unofficial = CartridgeReport::LoggedUnofficial;
    report->unofficial_at = address;
  }
  if (options.set == InstructionSet::Documented &&
      report->unofficial != CartridgeReport::NoUnofficial) {
    options.set = InstructionSet::WithUnofficial;
  } else {
    report->unofficial = CartridgeReport::NoUnofficial;
  }
  if (options.code && options.trace) {
    // Hints place no bank: what the program and its log show does.
    place_banks_by_own_code(image, options.mapper, seen, options.set, listed);
    trace_all(image, options, log, entered, listed);
  } else if (options.code) {
    for (Listed& part : *listed) {
      if (!holds_code(part.segment)) continue;
      part.analysis.reset(new Analysis(
          sweep(image, part.segment, options.labels, options.set)));
    }
  }
  const CodeSegments segments(listed, image.size);
  if (options.banks) hand_labels_to_fixed_banks(segments, listed);
  if (options.banks && options.labels && options.trace &&
      options.name_addresses) {
    label_bank_entries(image, segments, *listed);
  }
  if (!options.code || !options.trace || !options.labels ||
      !options.name_addresses) {
    return;
  }
  std::vector<NamingNeighbours::Place> elsewhere;
  NamingNeighbours neighbours;
  if (options.banks) {
    neighbours.elsewhere = &elsewhere;
    neighbours.switched_bank_at = [listed](uint32_t offset) {
      for (const Listed& part : *listed) {
        const Segment& segment = part.segment;
        if (segment.switched && segment.content == Segment::PrgBank &&
            offset - segment.offset < segment.size) {
          return static_cast<int>(segment.bank);
        }
      }
      return -1;
    };
    for (const Listed& part : *listed) {
      if (part.analysis != nullptr && !part.segment.switched) {
        neighbours.fixed.push_back(part.analysis.get());
      }
    }
  }
  const Board* board = options.mapper < 0
                           ? nullptr
                           : find_board(static_cast<uint32_t>(options.mapper));
  const bool latched =
      options.banks && board != nullptr && latch_takes_any_address(*board);
  for (Listed& part : *listed) {
    if (part.analysis == nullptr) continue;
    part.analysis->set_latch_stores(latched);
    part.analysis->set_code_in_ram(!options.banks);
    name_addresses(image, part.analysis.get(), ran ? &pointers : nullptr,
                   merged.first, neighbours);
  }
  // A pointer into a fixed bank is named there; one into a switched bank,
  // in the bank a run saw there.
  for (const NamingNeighbours::Place& place : elsewhere) {
    Listed* owner = place.bank >= 0 ? segments.selected(place.bank)
                                    : segments.fixed_at(place.address);
    if (owner != nullptr && owner->analysis != nullptr) {
      label_line(owner->analysis.get(), place.address);
    }
  }
}

