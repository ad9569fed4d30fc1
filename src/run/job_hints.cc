/*
 * Turns the hints files into facts for the tracer and a hints log over the PRG bytes.
 * read_hint_files loads and parses each file, producing the hints that place_hints takes, and
 * moves Window hints into the request. place_hints passes each hint to a Placer, which locates
 * addresses as PRG offsets through Places. It fills PlacedHints with logged bytes, entry marks,
 * address tables, inline and no-return addresses, and symbols. A misplaced hint yields a Problem
 * naming its file and line. hinted_stretches and mark_hinted_lines compare listings made with and
 * without hints and note the lines where hints changed what a byte shows.
 */
#include "run/job_hints.h"

#include <cstdio>
#include <string>

#include "base/text.h"
#include "image/code_data_log.h"
#include "run/job_steps.h"

using platform::naming;
using platform::Problem;

namespace {

// Always returns false, so callers can return it directly. It clears *problem first, then names
// the hints file and puts the line number after `why`.
bool bad_hint(const Request& request, const Hint& hint,
              const std::string& why, Problem* problem) {
  const std::string& path = request.hint_paths[hint.file];
  *problem = Problem();
  problem->what = naming("cannot use the hints file", path);
  problem->reason = why + format_text(" (line %d)", hint.line).c_str();
  problem->path = path;
  return false;
}

// Where the hints' addresses lie in the file: the PRG banks of an NES
// file, or the file from START at ORG.
class Places {
 public:
  // Keeps the PRG bank segments in map order. The span runs from the first bank's offset to the
  // last bank's end, or, without NES banks, from START to the image end. It is clamped to the
  // image, and 0 when empty; e.g. START 0x10 and a 0x4010-byte image give first 0x10, size 0x4000.
  Places(const Request& request, const Image& image, const MemoryMap& map)
      : request_(request), image_(image) {
    for (const Segment& segment : map.segments) {
      if (segment.content == Segment::PrgBank) banks_.push_back(segment);
    }
    first_ = request.nes && !banks_.empty() ? banks_[0].offset : request.start;
    size_t end = request.nes && !banks_.empty() ? banks_.back().end()
                                                : image.size;
    if (end > image.size) end = image.size;
    size_ = end > first_ ? static_cast<uint32_t>(end - first_) : 0;
  }

  uint32_t first() const { return first_; }
  // The size of a PRG bank, or 0 without NES.
  uint32_t bank_size() const {
    return request_.nes && !banks_.empty() ? banks_[0].size : 0;
  }
  uint32_t size() const { return size_; }

  // Whether some PRG bank or the file lies at `address`.
  bool holds(uint32_t address) const {
    // Unsigned wrap folds both bounds into one test. With ORG $8000 and size 0x4000, $7FFF gives
    // 0xFFFFFFFF and fails, while $BFFF gives 0x3FFF and passes.
    if (!request_.nes) return address - request_.org < size_;
    for (const Segment& segment : banks_) {
      if (address - segment.address < segment.size) return true;
    }
    return false;
  }

  // The PRG offset (from first()) of `range`'s first byte; false, with a
  // problem, where the range lies in no one place of the file.
  bool offset_of(const Hint& hint, const HintRange& range, uint32_t* offset,
                 Problem* problem) const {
    return request_.nes ? in_bank(hint, range, offset, problem)
                        : in_file(hint, range, offset, problem);
  }

 private:
  bool in_file(const Hint& hint, const HintRange& range, uint32_t* offset,
               Problem* problem) const {
    if (range.bank >= 0) {
      return bad_hint(request_, hint, "banks are for NES files; write the "
                      "address alone", problem);
    }
    uint32_t from = range.first - request_.org;
    // The length is checked against the room left after `from` instead of being added to it, so no
    // sum can wrap. With ORG $8000 and size 0x4000, $BFFE-$C001 fails since 3 is not below 2.
    if (range.first < request_.org || from >= size_ ||
        range.last - range.first >= size_ - from) {
      return bad_hint(
          request_, hint,
          format_text("$%X-$%X lies outside the file, which holds $%X-$%X",
                      range.first, range.last, request_.org,
                      request_.org + size_ - 1)
              .c_str(),
          problem);
    }
    *offset = from;
    return true;
  }

  bool in_bank(const Hint& hint, const HintRange& range, uint32_t* offset,
               Problem* problem) const {
    const Segment* bank = nullptr;
    if (range.bank >= 0) {
      for (const Segment& segment : banks_) {
        if (segment.bank == uint32_t(range.bank)) bank = &segment;
      }
      if (bank == nullptr) {
        return bad_hint(request_, hint,
                        format_text("the ROM holds no PRG bank %X (it holds "
                                    "%u)",
                                    range.bank, unsigned(banks_.size()))
                            .c_str(),
                        problem);
      }
      // With a bank given, the position inside it is the address modulo the bank size, whatever
      // address the bank is listed at. So $C123 in a 0x4000-byte bank starts 0x123 into it.
      return in_this_bank(hint, range, *bank, range.first % bank->size,
                          offset, problem);
    }
    // Without a bank, exactly one listed bank window must hold the address; none or several asks
    // the user to name the bank.
    int found = 0;
    for (const Segment& segment : banks_) {
      if (range.first - segment.address < segment.size) {
        bank = bank == nullptr ? &segment : bank;
        ++found;
      }
    }
    if (found != 1) {
      return bad_hint(request_, hint,
                      format_text(found == 0
                                      ? "no PRG bank is listed at $%X; give "
                                        "its bank (as 3:%X)"
                                      : "several PRG banks share $%X; give "
                                        "its bank (as 3:%X)",
                                  range.first, range.first)
                          .c_str(),
                      problem);
    }
    return in_this_bank(hint, range, *bank, range.first - bank->address,
                        offset, problem);
  }

  bool in_this_bank(const Hint& hint, const HintRange& range,
                    const Segment& bank, uint32_t into, uint32_t* offset,
                    Problem* problem) const {
    // The range must end inside the bank, and its first byte must lie inside the image. The offset
    // is then taken from first(), so a bank at file offset 0x4010, with first() 0x10 and 0x123
    // into it, gives 0x4123.
    if (range.last - range.first >= bank.size - into ||
        bank.offset + into >= image_.size) {
      return bad_hint(request_, hint,
                      format_text("$%X-$%X runs past the end of PRG bank %X",
                                  range.first, range.last, bank.bank)
                          .c_str(),
                      problem);
    }
    *offset = bank.offset + into - first_;
    return true;
  }

  const Request& request_;
  const Image& image_;
  std::vector<Segment> banks_;
  uint32_t first_ = 0;
  uint32_t size_ = 0;
};

// The byte a hint kind leaves in the hints' log.
uint8_t logged_as(const Hint& hint) {
  // Every non-code kind is data. A single Code address logs 0 here and gets only the entry bit in
  // claim().
  if (hint.kind != HintKind::Code) return kLoggedData;
  return hint.is_range ? kLoggedCode : 0;
}

// The code addresses a table of jumps (or of RTS targets) holds.
std::vector<uint32_t> jump_targets(const Hint& hint, const uint8_t* low,
                                   const uint8_t* high, uint32_t step) {
  std::vector<uint32_t> targets;
  // A split table takes its kind from hint.table; pointer tables give no targets here.
  HintKind kind = hint.kind == HintKind::Split ? hint.table : hint.kind;
  if (kind != HintKind::Jumps && kind != HintKind::Rts) return targets;
  uint32_t entries = hint.range.size() / step;
  for (uint32_t i = 0; i < entries; ++i) {
    // For an unsplit table, step is 2 and high is low + 1, so each entry is a little-endian word.
    // RTS tables add 1, so $80FF becomes $8100, and the sum is kept to 16 bits.
    uint32_t word = low[i * step] | high[i * step] << 8;
    targets.push_back((word + (kind == HintKind::Rts ? 1 : 0)) & 0xFFFF);
  }
  return targets;
}

class Placer {
 public:
  Placer(const Request& request, const Image& image, const MemoryMap& map,
         PlacedHints* placed)
      : request_(request), image_(image), places_(request, image, map),
        placed_(placed) {
    placed_->bytes.present = true;
    placed_->bytes.first = places_.first();
    placed_->bytes.log.format = "hints";
    placed_->bytes.log.prg.assign(places_.size(), 0);
  }

  bool place(const Hint& hint, Problem* problem) {
    switch (hint.kind) {
      case HintKind::Window:
        return true;  // read with the map
      case HintKind::Inline:  // a routine anywhere, the system's too
        placed_->traced.inline_bytes[hint.range.first] =
            hint.up_to_zero ? 0 : hint.inline_bytes;
        return true;
      case HintKind::NoReturn:
        placed_->traced.no_return.insert(hint.range.first);
        return true;
      case HintKind::Label:
      case HintKind::Comment:
        return name(hint, problem);
      default:
        break;
    }
    uint32_t offset = 0;
    return places_.offset_of(hint, hint.range, &offset, problem) &&
           claim(hint, offset, problem);
  }

 private:
  bool claim(const Hint& hint, uint32_t offset, Problem* problem) {
    std::vector<uint8_t>& log = placed_->bytes.log.prg;
    uint8_t value = logged_as(hint);
    // Plain assignment: a later hint overwrites an earlier one's bytes, including entry bits set
    // there.
    for (uint32_t i = 0; i < hint.range.size(); ++i) log[offset + i] = value;
    if (hint.kind == HintKind::Code) log[offset] |= kLoggedEntry;
    // Unsplit tables read interleaved low and high bytes. A split table locates its high-byte
    // range separately, marks it with the same value and steps one byte at a time.
    uint32_t high = offset + 1, step = 2;
    if (hint.kind == HintKind::Split) {
      if (!places_.offset_of(hint, hint.high, &high, problem)) return false;
      for (uint32_t i = 0; i < hint.high.size(); ++i) log[high + i] = value;
      step = 1;
    }
    add_table(hint);
    const uint8_t* prg = image_.bytes.get() + places_.first();
    for (uint32_t target : jump_targets(hint, prg + offset, prg + high, step)) {
      enter(hint, target);
    }
    return true;
  }

  // A table of addresses, for the tracer to name (and follow) its entries.
  void add_table(const Hint& hint) {
    HintKind kind = hint.kind == HintKind::Split ? hint.table : hint.kind;
    if (kind != HintKind::Jumps && kind != HintKind::Rts &&
        kind != HintKind::Pointers) {
      return;
    }
    bool split = hint.kind == HintKind::Split;
    // An unsplit table at $8000 holding 6 bytes records its high bytes at $8001, step 2 and 3
    // entries. The last flag is false only for pointer tables.
    Table table{hint.range.first, split ? hint.high.first : hint.range.first + 1,
                split ? 1u : 2u, kind == HintKind::Rts ? 1u : 0u};
    placed_->traced.tables.push_back(TraceHints::AddressTable{
        table, hint.range.size() / (split ? 1 : 2), hint.range.bank,
        kind != HintKind::Pointers});
  }

  // A table's target: in the table's own bank where that window holds it,
  // else wherever one bank is listed there.
  void enter(const Hint& hint, uint32_t target) {
    Hint at = hint;
    at.range.first = at.range.last = target;
    // The XOR keeps the table's bank when target and table differ only below the bank size. With
    // 0x4000-byte banks, a table at $C010 keeps it for $C200 (0x210) but not for $8200 (0x4210),
    // which is found by address.
    bool same_window = request_.nes && hint.range.bank >= 0 &&
                       (target ^ hint.range.first) < places_.bank_size();
    if (!same_window) at.range.bank = -1;
    uint32_t offset = 0;
    Problem ignored;
    // A target that cannot be placed is skipped, and its problem is discarded.
    if (places_.offset_of(at, at.range, &offset, &ignored)) {
      placed_->bytes.log.prg[offset] |= kLoggedEntry;
    }
  }

  // A name in the file goes to its PRG byte; one outside it (a routine
  // of the system, RAM) to its address, without a bank.
  bool name(const Hint& hint, Problem* problem) {
    Symbol symbol;
    symbol.space = Symbol::Prg;
    Problem outside;
    if (!places_.offset_of(hint, hint.range, &symbol.where, &outside)) {
      // Only an address without a bank that lies outside every PRG place becomes a RAM symbol;
      // otherwise the locating problem is reported.
      if (hint.range.bank >= 0 || places_.holds(hint.range.first)) {
        *problem = outside;
        return false;
      }
      symbol.space = Symbol::Ram;
      symbol.where = hint.range.first;
    }
    symbol.file = static_cast<int>(request_.symbol_paths.size()) + hint.file;
    symbol.line = hint.line;
    symbol.comment = plain_comment(hint.text);
    if (hint.kind == HintKind::Label) {
      // A label is accepted only when valid_name leaves it unchanged; the message offers the
      // changed form.
      if (valid_name(hint.name) != hint.name) {
        return bad_hint(request_, hint,
                        "\"" + hint.name + "\" is no label the assemblers "
                        "take; write \"" + valid_name(hint.name) + "\"",
                        problem);
      }
      symbol.name = hint.name;
    }
    placed_->symbols.push_back(symbol);
    return true;
  }

  const Request& request_;
  const Image& image_;
  Places places_;
  PlacedHints* placed_;
};

}  // namespace

bool read_hint_files(platform::Host& host, Request* request, Inputs* inputs,
                     std::vector<Hint>* hints, Problem* problem) {
  for (size_t index = 0; index < request->hint_paths.size(); ++index) {
    const std::string& path = request->hint_paths[index];
    Image file;
    if (!load_image(host, path.c_str(), &file, problem, kLargestHintsFile)) {
      problem->what = naming("cannot read the hints file", path);
      // The title is always replaced; the reason is replaced only for a file over the size limit.
      if (file.too_large) problem->reason = "it holds more than 16 MiB";
      return false;
    }
    inputs->add(file, "hints file");
    if (!read_hints(file.view(), path, static_cast<int>(index), hints,
                    problem)) {
      return false;
    }
  }
  for (const Hint& hint : *hints) {
    // Window hints become request windows here, after every file is read, which is why place()
    // passes over them.
    if (hint.kind != HintKind::Window) continue;
    request->windows.push_back(
        Request::Window{uint32_t(hint.range.bank), hint.range.first});
  }
  return true;
}

bool place_hints(const Request& request, const Image& image,
                 const MemoryMap& map, const std::vector<Hint>& hints,
                 PlacedHints* placed, Problem* problem) {
  Placer placer(request, image, map, placed);
  for (const Hint& hint : hints) {
    // The first hint that cannot be placed stops the loop; hints already placed stay in *placed.
    if (!placer.place(hint, problem)) return false;
  }
  return true;
}

namespace {

// Code, data, or nothing known: what a listing shows of a byte.
int shown_as(const Analysis& analysis, uint32_t position) {
  Role role = analysis.role_at(position);
  // Operands count as opcodes, so a whole instruction shows as one kind.
  return role == Role::Operand ? static_cast<int>(Role::Opcode)
                               : static_cast<int>(role);
}

}  // namespace

std::vector<std::vector<uint32_t>> hinted_stretches(
    const std::vector<Listed>& hinted, const std::vector<Listed>& bare) {
  std::vector<std::vector<uint32_t>> stretches(hinted.size());
  for (size_t i = 0; i < hinted.size() && i < bare.size(); ++i) {
    const Analysis* with = hinted[i].analysis.get();
    const Analysis* without = bare[i].analysis.get();
    if (with == nullptr || without == nullptr ||
        with->segment().address != without->segment().address ||
        with->span() != without->span()) {
      continue;
    }
    bool before = false;
    for (uint32_t at = 0; at < with->span(); ++at) {
      bool differs = shown_as(*with, at) != shown_as(*without, at);
      bool turns = at > 0 && shown_as(*with, at) != shown_as(*with, at - 1);
      // A stretch starts where the views begin to differ, or where they still differ but the
      // hinted kind changes. E.g. bytes 3-8 differing, with hinted code up to 5 and data from 6,
      // give starts 3 and 6, each moved back to its opcode.
      if (differs && (!before || turns)) {
        uint32_t start = at;  // the line holding it
        while (start > 0 && with->role_at(start) == Role::Operand) --start;
        stretches[i].push_back(start);
      }
      before = differs;
    }
  }
  return stretches;
}

void mark_hinted_lines(const std::vector<std::vector<uint32_t>>& stretches,
                       UserNames* names) {
  for (size_t i = 0; i < stretches.size() && i < names->per_segment.size();
       ++i) {
    for (uint32_t position : stretches[i]) {
      std::string& comment = names->per_segment[i].own[position].comment;
      // Appends to any comment already there, joined by a semicolon.
      comment += comment.empty() ? "decided by a hint" : "; decided by a hint";
    }
  }
}
