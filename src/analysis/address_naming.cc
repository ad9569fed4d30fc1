#include "analysis/address_naming.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "analysis/idioms.h"
#include "cpu/decode.h"
#include "cpu/register_effects.h"

// The line that holds `address` gets a label if it has none. A place
// nothing reached or read is data: something names it.
void label_line(Analysis* analysis, uint32_t address) {
  uint32_t position = address - analysis->segment().address;
  if (position < analysis->span() &&
      analysis->role_at(position) == Role::Unknown) {
    analysis->set_role(position, Role::Data);
  }
  uint32_t line = 0, into = 0;
  if (!analysis->line_of(address, &line, &into)) return;
  if (analysis->labels_at(line) == 0) {
    analysis->add_label(analysis->segment().address + line, kDataLabel);
  }
}

namespace {

// The register (0 A, 1 X, 2 Y) an LDA/LDX/LDY immediate loads, or -1.
int loaded_register(const Instruction& instruction, RegisterEffect effect) {
  if (instruction.instruction_class != InstructionClass::Immediate) return -1;
  switch (effect) {
    case RegisterEffect::LoadA: return 0;
    case RegisterEffect::LoadX: return 1;
    case RegisterEffect::LoadY: return 2;
    default: return -1;
  }
}

// The register an STA/STX/STY to zero page or an absolute address stores,
// or -1.
int stored_register(const Instruction& instruction, RegisterEffect effect) {
  if (instruction.instruction_class != InstructionClass::ZeroPage &&
      instruction.instruction_class != InstructionClass::Absolute) {
    return -1;
  }
  switch (effect) {
    case RegisterEffect::StoreA: return 0;
    case RegisterEffect::StoreX: return 1;
    case RegisterEffect::StoreY: return 2;
    default: return -1;
  }
}

class Namer {
 public:
  Namer(ByteView image, Analysis* analysis, const NamingNeighbours& neighbours)
      : image_(image),
        analysis_(analysis),
        fixed_(neighbours.fixed),
        elsewhere_(neighbours.elsewhere),
        switched_bank_at_(neighbours.switched_bank_at),
        set_(analysis->instruction_set()),
        pointers_(0x800, false) {}

  // Pointers a run of the program read through: words and split bytes
  // of data, and immediate loads.
  void take(const PointerSightings& seen, uint32_t prg_first) {
    const Segment& segment = analysis_->segment();
    auto position = [&](uint32_t prg_offset, uint32_t* at) {
      *at = prg_first + prg_offset - segment.offset;
      return *at < analysis_->span();
    };
    auto byte = [&](uint32_t prg_offset) {
      uint64_t at = uint64_t{prg_first} + prg_offset;
      return at < image_.size ? uint32_t{image_.bytes[at]} : 0u;
    };
    uint32_t at = 0;
    for (uint32_t word : seen.words) {
      if (position(word, &at) && at + 1 < analysis_->span() &&
          analysis_->role_at(at) == Role::Data &&
          analysis_->role_at(at + 1) == Role::Data) {
        add_seen(AddressNote{at, AddressNote::Word, 0,
                             byte(word) | byte(word + 1) << 8});
      }
    }
    for (const auto& split : seen.splits) {
      uint32_t address = byte(split.first) | byte(split.second) << 8;
      uint32_t low = 0;
      bool low_noted = position(split.first, &low) &&
                       analysis_->role_at(low) == Role::Data;
      if (low_noted) add_seen(AddressNote{low, AddressNote::LowByte, 0, address});
      if (position(split.second, &at) &&
          analysis_->role_at(at) == Role::Data) {
        add_seen(AddressNote{at, AddressNote::HighByte, 0, address});
        if (low_noted) split_high_[low] = at;
      }
    }
    for (const auto& loads : seen.immediates) {
      uint32_t address = byte(loads.first + 1) | byte(loads.second + 1) << 8;
      // Into a switched bank: the one the run saw there.
      int bank = -1;
      auto target = seen.immediate_targets.find(loads);
      if (target != seen.immediate_targets.end() &&
          address - analysis_->segment().address >= analysis_->span() &&
          switched_bank_at_) {
        bank = switched_bank_at_(prg_first + target->second);
      }
      if (position(loads.first, &at) && analysis_->role_at(at) == Role::Opcode) {
        add_seen(AddressNote{at, AddressNote::LowImmediate, 0, address, bank});
      }
      if (position(loads.second, &at) &&
          analysis_->role_at(at) == Role::Opcode) {
        add_seen(AddressNote{at, AddressNote::HighImmediate, 0, address, bank});
      }
    }
  }

  // Bytes a run took as the index of a read from a table (LDY offsets,X /
  // LDA strings,Y) that hold where strings start in it: every entry of
  // such a table of offsets is named (".byte DATAAA62-DATAAA55").
  void take_offsets(const PointerSightings& seen, uint32_t prg_first) {
    const uint32_t origin = analysis_->segment().offset;
    std::map<uint32_t, std::vector<uint32_t>> by_table;
    for (const auto& offset : seen.offsets) {
      uint32_t index = prg_first + offset.first - origin;
      uint32_t table = prg_first + offset.second - origin;
      if (index < analysis_->span() && table < analysis_->span() &&
          analysis_->role_at(index) == Role::Data) {
        by_table[table].push_back(index);
      }
    }
    for (auto& [table, indexes] : by_table) offset_table(table, indexes);
  }

  // Where the bytes between the `indexes` a run saw hold offsets from
  // `table` of strings, in order, and the run of such bytes goes on to the
  // table's label behind and up to the next label ahead, each is noted
  // (three at least).
  void offset_table(uint32_t table, std::vector<uint32_t>& indexes) {
    std::sort(indexes.begin(), indexes.end());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    auto entry = [&](uint32_t at) {
      return free_data(at) && string_at(table, offset_byte(at));
    };
    uint32_t first = indexes.front(), last = indexes.back();
    for (uint32_t at = first; at <= last; ++at) {
      if (!entry(at) || (at > first && offset_byte(at) <= offset_byte(at - 1))) {
        return;
      }
    }
    while (first > 0 && analysis_->labels_at(first) == 0 && entry(first - 1) &&
           offset_byte(first - 1) < offset_byte(first)) {
      --first;
    }
    while (last + 1 < analysis_->span() && analysis_->labels_at(last + 1) == 0 &&
           entry(last + 1) && offset_byte(last + 1) > offset_byte(last)) {
      ++last;
    }
    if (last - first < 2) return;  // three strings at least
    const uint32_t origin = analysis_->segment().address;
    for (uint32_t at = first; at <= last; ++at) {
      analysis_->set_role(at, Role::Data);
      AddressNote note{at, AddressNote::Offset, 0, origin + table + offset_byte(at)};
      note.base = origin + table;
      add_seen(note);
    }
    label_line(analysis_, origin + table);
  }

  uint32_t offset_byte(uint32_t position) const {
    return image_.bytes[analysis_->segment().offset + position];
  }

  // Whether a string starts `offset` bytes into the table at `table`: the
  // first byte or one after a zero, data, and a zero within 128 bytes.
  bool string_at(uint32_t table, uint32_t offset) const {
    uint32_t start = table + offset;
    if (start >= analysis_->span() || (offset > 0 && offset_byte(start - 1) != 0)) {
      return false;
    }
    for (uint32_t at = start; at < start + 128 && at < analysis_->span(); ++at) {
      Role role = analysis_->role_at(at);
      if (role != Role::Data && role != Role::Unknown) return false;
      if (offset_byte(at) == 0) return true;
    }
    return false;
  }

  // A table is one thing: between two entries a run saw, every word (or
  // split pair at the same distance) that points into the segment is an
  // entry too, though the run never took it.
  void complete_tables() {
    std::vector<AddressNote> seen = pairs_;
    std::sort(seen.begin(), seen.end(),
              [](const AddressNote& a, const AddressNote& b) {
                return a.position < b.position;
              });
    const std::unordered_set<uint32_t> in_records = complete_records(seen);
    for (size_t i = 0; i < seen.size(); ++i) {
      const AddressNote& first = seen[i];
      if ((first.kind != AddressNote::Word && first.kind != AddressNote::LowByte) ||
          in_records.count(first.position) != 0) {
        continue;
      }
      uint32_t step = first.kind == AddressNote::Word ? 2 : 1;
      int32_t high = first.kind == AddressNote::LowByte
                         ? high_of(first.position) - int32_t(first.position)
                         : 1;
      if (first.kind == AddressNote::LowByte && high_of(first.position) < 0) {
        continue;
      }
      for (size_t j = i + 1; j < seen.size(); ++j) {
        const AddressNote& next = seen[j];
        if (next.position - first.position > kWidestGap * step) break;
        if (next.kind != first.kind || (next.position - first.position) % step ||
            (first.kind == AddressNote::LowByte &&
             high_of(next.position) - int32_t(next.position) != high)) {
          continue;
        }
        fill_between(first, next, step, high);
        break;
      }
      extend(first.position, step, high, first.kind);
    }
  }

  // Words a run saw that repeat in records with other bytes between them
  // (an instrument: a duty byte and three envelopes' addresses): every
  // record from the first seen to the last, and on while a record's words
  // all point into the segment, has its words named. A word table's step
  // of two would read across the other bytes. The positions of the
  // records' words.
  std::unordered_set<uint32_t> complete_records(
      const std::vector<AddressNote>& seen) {
    std::vector<uint32_t> words;
    for (const AddressNote& note : seen) {
      if (note.kind == AddressNote::Word) words.push_back(note.position);
    }
    std::unordered_set<uint32_t> done;
    for (size_t begin = 0, end = 0; begin < words.size(); begin = end) {
      end = begin + 1;
      // A table runs up to the next label.
      while (end < words.size() && words[end] - words[end - 1] <= kWidestGap &&
             !labelled(words[end - 1] + 2, words[end] + 1)) {
        ++end;
      }
      complete_record_run(std::vector<uint32_t>(words.begin() + begin,
                                                words.begin() + end),
                          &done);
    }
    return done;
  }

  void complete_record_run(const std::vector<uint32_t>& words,
                           std::unordered_set<uint32_t>* done) {
    const uint32_t kWidestRecord = 32;
    if (words.size() < 3) return;
    // A table of words that the run saw in part: every word between two
    // it saw points between where those two point (as fill_between()
    // takes it).
    bool plain = true;
    for (size_t i = 1; i < words.size() && plain; ++i) {
      uint32_t low = entry_word(words[i - 1], 1, AddressNote::Word);
      uint32_t high = entry_word(words[i], 1, AddressNote::Word);
      if (low > high) std::swap(low, high);
      for (uint32_t at = words[i - 1] + 2; at < words[i] && plain; at += 2) {
        uint32_t address = 0;
        plain = (words[i] - at) % 2 == 0 &&
                entry_at(at, 1, AddressNote::Word, false, &address) &&
                address >= low && address <= high;
      }
    }
    if (plain) return;
    const uint32_t first = words.front(), last = words.back();
    for (uint32_t stride = 3; stride <= kWidestRecord; ++stride) {
      if ((last - first) / stride == 0) return;  // two records at least
      std::vector<bool> word_at(stride, false);
      for (uint32_t at : words) word_at[(at - first) % stride] = true;
      uint32_t count = 0;
      bool overlap = word_at[stride - 1];  // a word across two records
      for (uint32_t k = 0; k < stride; ++k) {
        count += word_at[k];
        overlap = overlap || (word_at[k] && k + 1 < stride && word_at[k + 1]);
      }
      if (overlap || 2 * count >= stride) continue;
      auto fits = [&](uint32_t base) {
        if (base + stride > analysis_->span()) return false;
        for (uint32_t k = 0; k < stride; ++k) {
          if (word_at[k] && !seen_as(base + k, AddressNote::Word) &&
              !entry_at(base + k, 1, AddressNote::Word, true, nullptr)) {
            return false;
          }
        }
        return true;
      };
      // A label may stand at a word of a record, not inside one, nor
      // between a record's words and the next record's.
      uint32_t words_end = stride;
      while (!word_at[words_end - 1]) --words_end;
      ++words_end;  // past the last word's high byte
      auto inside = [&](uint32_t base) {
        for (uint32_t k = 0; k < words_end; ++k) {
          if (!word_at[k] && analysis_->labels_at(base + k) != 0) return true;
        }
        return false;
      };
      uint32_t from = first, to = first + (last - first) / stride * stride;
      for (uint32_t base = from; base <= to; base += stride) {
        if (!fits(base)) return;
      }
      // An odd stride puts words where no table of words has them. With an
      // even one, the other bytes of a record are settings, alike from
      // record to record (an instrument's duty); where they vary as much as
      // addresses do, these are no records but a table the run saw in part.
      const uint32_t records = (to - from) / stride + 1;
      for (uint32_t k = 0; k < stride && stride % 2 == 0; ++k) {
        bool in_word = word_at[k] || (k > 0 && word_at[k - 1]);
        std::unordered_set<uint8_t> values;
        for (uint32_t base = from; base <= to && !in_word; base += stride) {
          values.insert(static_cast<uint8_t>(offset_byte(base + k)));
        }
        if (values.size() > std::max<uint32_t>(1, records / 2)) return;
      }
      while (from >= stride && fits(from - stride) && !inside(from - stride) &&
             !labelled(from - stride + words_end, from + 1)) {
        from -= stride;
      }
      while (fits(to + stride) && !inside(to + stride) &&
             !labelled(to + words_end, to + stride)) {
        to += stride;
      }
      for (uint32_t base = from; base <= to; base += stride) {
        for (uint32_t k = 0; k < stride; ++k) {
          if (!word_at[k]) continue;
          if (!seen_as(base + k, AddressNote::Word)) {
            add_entry(base + k, 1, AddressNote::Word, true);
          }
          done->insert(base + k);
        }
      }
      return;
    }
  }

  // Whether the four bytes from `position` are one byte repeated.
  bool fill_at(uint32_t position) const {
    if (position + 4 > analysis_->span()) return false;
    const uint8_t* bytes = image_.bytes + analysis_->segment().offset + position;
    return bytes[0] == bytes[1] && bytes[0] == bytes[2] && bytes[0] == bytes[3];
  }

  // Whether a label stands in [from, to) of the span.
  bool labelled(uint32_t from, uint32_t to) const {
    for (uint32_t at = from; at < to && at < analysis_->span(); ++at) {
      if (analysis_->labels_at(at) != 0) return true;
    }
    return false;
  }

  bool seen_as(uint32_t position, AddressNote::Kind kind) const {
    auto found = pending_.find(position);
    return found != pending_.end() && found->second == kind;
  }

  // From a seen entry outwards, for as long as each entry points at a
  // place in the segment further on (forwards) or further back
  // (backwards) than the one before it: back to the table's label, forward
  // up to the next label.
  void extend(uint32_t from, uint32_t step, int32_t high,
              AddressNote::Kind kind) {
    for (int direction = -1; direction <= 1; direction += 2) {
      uint32_t at = from;
      uint32_t last = entry_word(from, high, kind);
      for (uint32_t count = 0; count < kWidestGap; ++count) {
        if (direction < 0 && (at < step || analysis_->labels_at(at) != 0)) break;
        at = direction < 0 ? at - step : at + step;
        if (at >= analysis_->span() ||
            (direction > 0 && analysis_->labels_at(at) != 0)) {
          break;
        }
        // A place something names ends the table: no word spans it.
        if (kind == AddressNote::Word && at + 1 < analysis_->span() &&
            analysis_->labels_at(at + 1) != 0) {
          break;
        }
        uint32_t address = entry_word(at, high, kind);
        if (direction > 0 ? address < last : address > last) break;
        // A run of one byte is fill, not entries ($EAEA, $EAEA, ...).
        if (fill_at(at)) break;
        last = address;
        if (seen_as(at, kind)) continue;
        if (!add_entry(at, high, kind, true)) break;
      }
    }
  }

  // The address an entry's bytes hold (0 past the segment).
  uint32_t entry_word(uint32_t at, int32_t high, AddressNote::Kind kind) const {
    uint32_t high_at = kind == AddressNote::Word ? at + 1 : at + high;
    if (at >= analysis_->span() || high_at >= analysis_->span()) return 0;
    const uint8_t* bytes = image_.bytes + analysis_->segment().offset;
    return bytes[at] | bytes[high_at] << 8;
  }

  void run() {
    complete_tables();
    walk([this](const Instruction& instruction) { note_pointer(instruction); });
    walk([this](const Instruction& instruction) { name_operand(instruction); });
    for (const AddressNote& note : pairs_) analysis_->add_note(note);
    for (const AddressNote& note : tables_) analysis_->add_note(note);
    // A label inside an instruction is defined from its line's label.
    for (uint32_t position = 0; position < analysis_->span(); ++position) {
      if (analysis_->labels_at(position) != 0 &&
          analysis_->role_at(position) == Role::Operand) {
        label_line(analysis_, analysis_->segment().address + position);
      }
    }
    analysis_->set_addresses_named();
    analysis_->finish();  // the new notes in order
  }

 private:
  // Every instruction in order.
  template <typename Visit>
  void walk(Visit visit) {
    const Segment& segment = analysis_->segment();
    for (uint32_t position = 0; position < analysis_->span(); ++position) {
      if (analysis_->role_at(position) != Role::Opcode) continue;
      Instruction instruction;
      if (!decode(image_, segment.offset + position, segment.address + position,
                  &instruction, set_)) {
        continue;
      }
      visit(instruction);
    }
  }

  // RAM that code reads through as a pointer: (zp),Y, (zp,X), JMP (ptr),
  // and the operand of a JMP built in RAM that code calls or jumps to.
  void note_pointer(const Instruction& instruction) {
    InstructionClass kind = instruction.instruction_class;
    if ((kind == InstructionClass::IndirectX ||
         kind == InstructionClass::IndirectY ||
         kind == InstructionClass::JumpIndirect) &&
        instruction.operand < pointers_.size()) {
      pointers_[instruction.operand] = true;
    }
    bool goes = instruction.flow == Flow::Calls || instruction.flow == Flow::Jumps;
    if (goes && instruction.target + 1 < pointers_.size()) {
      pointers_[instruction.target + 1] = true;
    }
  }

  void name_operand(const Instruction& instruction) {
    if ((reads_data(instruction) ||
         rewrites_own_byte(*analysis_, instruction) ||
         stores_own_byte(*analysis_, instruction)) &&
        instruction.operand >= 0x100) {
      name_place(instruction.operand);
    }
    follow_immediates(instruction);
  }

  // An immediate loaded into a register and stored, maybe after ADC or
  // SBC, into one byte of a pointer the code reads through; the other
  // byte stored so nearby: LDA #<x / STA p / LDA #>x / STA p+1.
  void follow_immediates(const Instruction& instruction) {
    RegisterEffect effect = register_effect(instruction.opcode, set_);
    uint32_t position = instruction.address - analysis_->segment().address;
    bool entered = analysis_->labels_at(position) &
                   (kSubroutineLabel | kBranchLabel | kJumpLabel);
    if (follows_ == instruction.address && entered) {
      hand_to_routine(instruction.address);  // falls into a routine
    }
    if (follows_ != instruction.address || entered) {
      forget();  // code may arrive here from elsewhere
    }
    follows_ = instruction.address + instruction.length;
    int loaded = loaded_register(instruction, effect);
    int stored = stored_register(instruction, effect);
    int indexed = table_load(instruction);
    if (loaded >= 0) {
      immediates_[loaded] = Immediate{
          true, uint32_t{instruction.operand} & 0xFFu, instruction.address};
      table_read_ = TableRead{};
    } else if (indexed >= 0) {
      for (Immediate& immediate : immediates_) immediate.known = false;
      table_read_ = TableRead{true, instruction.operand, indexed};
    } else if (stored == 0 && table_read_.known) {
      store_table(instruction.operand);
    } else if (stored >= 0 && immediates_[stored].known) {
      store(instruction.operand, immediates_[stored]);
    } else {
      for (int r = 0; r < 3; ++r) {
        if (writes_register(effect, r)) immediates_[r].known = false;
      }
      if (writes_register(effect, 0)) table_read_ = TableRead{};
    }
    if (instruction.flow == Flow::Calls || instruction.flow == Flow::Jumps) {
      hand_to_routine(instruction.target);
    }
    if (instruction.flow != Flow::Continues) forget();
  }

  // LDA #<x / LDX #>x / JSR f, where f begins STA p / STX p+1 and code
  // reads through p: a pointer handed over in A and X.
  void hand_to_routine(uint32_t entry) {
    if (!immediates_[0].known || !immediates_[1].known) return;
    Instruction first, second;
    if (!decode_code(entry, &first) ||
        !decode_code(entry + first.length, &second)) {
      return;
    }
    int stored_first = stored_register(first, register_effect(first.opcode, set_));
    int stored_second =
        stored_register(second, register_effect(second.opcode, set_));
    if (stored_first == 0 && stored_second == 1) {
      store_pair(first.operand, second.operand);
    } else if (stored_first == 1 && stored_second == 0) {
      store_pair(second.operand, first.operand);
    }
  }

  void store_pair(uint32_t from_a, uint32_t from_x) {
    if (from_x == from_a + 1) {
      pair(Store{from_a, immediates_[0]}, Store{from_x, immediates_[1]});
    }
  }

  // Whether `address` holds the operand of an instruction of a program in
  // RAM that takes an absolute address: code that rewrites it points it
  // somewhere (JMP $FFFF made to go to a routine).
  bool rewritten_operand(uint32_t address) const {
    Instruction instruction;
    if (!analysis_->code_in_ram() || !decode_code(address - 1, &instruction)) {
      return false;
    }
    InstructionClass kind = instruction.instruction_class;
    return addresses_absolute(kind) || kind == InstructionClass::Subroutine ||
           kind == InstructionClass::Jump ||
           kind == InstructionClass::JumpIndirect;
  }

  // Whether `address` is a place of this segment or of one of its own
  // that another part lists (not in the vectors).
  bool holds_place(uint32_t address) const {
    for (size_t i = 0; i <= fixed_.size(); ++i) {
      const Analysis& holder = i == 0 ? *analysis_ : *fixed_[i - 1];
      uint32_t position = address - holder.segment().address;
      if (position >= holder.span()) continue;
      return holder.vector_words() == 0 ||
             position - holder.vector_position() >= 2 * holder.vector_words();
    }
    return false;
  }

  // The instruction the trace found at `address`, in this segment or in
  // one of its own that another part lists.
  bool decode_code(uint32_t address, Instruction* instruction) const {
    const Analysis* holder = analysis_;
    uint32_t position = address - analysis_->segment().address;
    for (size_t i = 0; position >= holder->span() && i < fixed_.size(); ++i) {
      holder = fixed_[i];
      position = address - holder->segment().address;
    }
    return position < holder->span() &&
           holder->role_at(position) == Role::Opcode &&
           decode(image_, holder->segment().offset + position, address,
                  instruction, set_);
  }

  struct Immediate {
    bool known;
    uint32_t value;
    uint32_t load;  // the address of the load
  };
  struct Store {
    uint32_t pointer;  // where it went
    Immediate immediate;
  };
  // A byte A took from a table indexed by X or Y.
  struct TableRead {
    bool known = false;
    uint32_t table = 0;
    int index = 0;
  };
  struct TableStore {
    uint32_t pointer;
    TableRead read;
  };

  void forget() {
    for (Immediate& immediate : immediates_) immediate.known = false;
    stores_.clear();
    table_read_ = TableRead{};
    table_stores_.clear();
  }

  // LDA table,X or LDA table,Y: the index register (1 X, 2 Y), or -1.
  static int table_load(const Instruction& instruction) {
    return instruction.operation == Operation::LDA
               ? absolute_index_register(instruction.instruction_class)
               : -1;
  }

  // LDA lo,X / STA p / LDA hi,X / STA p+1, where the code reads through
  // p: lo and hi are a pair of split tables of pointers. Where hi follows
  // lo within 64 bytes and every entry points into the segment, each entry
  // is named.
  void store_table(uint32_t pointer) {
    for (const TableStore& other : table_stores_) {
      if (other.read.index != table_read_.index) continue;
      if (other.pointer + 1 == pointer) {
        split_tables(pointer - 1, other.read.table, table_read_.table);
      } else if (pointer + 1 == other.pointer) {
        split_tables(pointer, table_read_.table, other.read.table);
      }
    }
    if (table_stores_.size() == 4) table_stores_.erase(table_stores_.begin());
    table_stores_.push_back(TableStore{pointer, table_read_});
  }

  void split_tables(uint32_t pointer, uint32_t low, uint32_t high) {
    const uint32_t kMostEntries = 64;
    const Segment& segment = analysis_->segment();
    uint32_t count = high - low;
    if (pointer >= pointers_.size() || !pointers_[pointer] || count == 0 ||
        count > kMostEntries || low - segment.address >= analysis_->span()) {
      return;
    }
    uint32_t first = low - segment.address;
    int32_t distance = static_cast<int32_t>(count);
    for (uint32_t at = first; at < first + count; ++at) {
      if (!entry_at(at, distance, AddressNote::LowByte, true, nullptr)) return;
    }
    for (uint32_t at = first; at < first + count; ++at) {
      add_entry(at, distance, AddressNote::LowByte, true);
    }
  }

  void store(uint32_t pointer, const Immediate& immediate) {
    for (const Store& other : stores_) {
      if (other.pointer + 1 == pointer) {
        pair(other, Store{pointer, immediate});
      } else if (pointer + 1 == other.pointer) {
        pair(Store{pointer, immediate}, other);
      }
    }
    if (stores_.size() == 6) stores_.erase(stores_.begin());
    stores_.push_back(Store{pointer, immediate});
  }

  void pair(const Store& low, const Store& high) {
    bool pointer = (low.pointer < pointers_.size() && pointers_[low.pointer]) ||
                   rewritten_operand(low.pointer);
    if (!pointer || low.immediate.load == high.immediate.load) return;
    uint32_t address = low.immediate.value | high.immediate.value << 8;
    if (!holds_place(address)) return;
    const uint32_t origin = analysis_->segment().address;
    // Added after the walk, which looks notes up in order.
    pairs_.push_back(AddressNote{low.immediate.load - origin,
                                 AddressNote::LowImmediate, 0, address});
    pairs_.push_back(AddressNote{high.immediate.load - origin,
                                 AddressNote::HighImmediate, 0, address});
    name_place(address);
    note_word_table(address);
  }

  // Data that a pointer points at, made of words that each point at a
  // labelled instruction of the segment, is a table of them (two at least).
  void note_word_table(uint32_t address) {
    const Segment& segment = analysis_->segment();
    uint32_t first = address - segment.address;
    uint32_t count = 0;
    for (uint32_t at = first; at + 1 < analysis_->span(); at += 2) {
      if (analysis_->role_at(at) != Role::Data ||
          analysis_->role_at(at + 1) != Role::Data || analysis_->noted(at) ||
          (at != first && analysis_->labels_at(at) != 0)) {
        break;
      }
      const uint8_t* word = image_.bytes + segment.offset + at;
      uint32_t entry = (word[0] | word[1] << 8) - segment.address;
      if (entry >= analysis_->span() ||
          analysis_->role_at(entry) != Role::Opcode ||
          analysis_->labels_at(entry) == 0) {
        break;
      }
      ++count;
    }
    for (uint32_t i = 0; count >= 2 && i < count; ++i) {
      const uint8_t* word = image_.bytes + segment.offset + first + 2 * i;
      tables_.push_back(AddressNote{first + 2 * i, AddressNote::Word, 0,
                                    uint32_t(word[0] | word[1] << 8)});
    }
  }

  static constexpr uint32_t kWidestGap = 64;  // entries between two seen ones

  // The position of the high byte of the split pair whose low byte the
  // run saw at `low`, or -1.
  int32_t high_of(uint32_t low) const {
    auto found = split_high_.find(low);
    return found == split_high_.end() ? -1 : static_cast<int32_t>(found->second);
  }

  // The entries strictly between two seen ones, where every one of them
  // points into the segment, between where the two point (tables are laid
  // out in order more often than not; a record of several fields is not),
  // and its bytes are free data.
  void fill_between(const AddressNote& first, const AddressNote& next,
                    uint32_t step, int32_t high) {
    uint32_t low_end = std::min(first.address, next.address);
    uint32_t high_end = std::max(first.address, next.address);
    for (uint32_t at = first.position + step; at < next.position; at += step) {
      uint32_t address = 0;
      if (!entry_at(at, high, first.kind, false, &address) ||
          address < low_end || address > high_end) {
        return;
      }
    }
    for (uint32_t at = first.position + step; at < next.position; at += step) {
      add_entry(at, high, first.kind, false);
    }
  }

  // Whether the table entry at `at` (its high byte `high` on, for a split
  // table) is free data that points into the segment (`strict`: at the
  // start of a line); its address.
  bool entry_at(uint32_t at, int32_t high, AddressNote::Kind kind, bool strict,
                uint32_t* address) const {
    const Segment& segment = analysis_->segment();
    uint32_t high_at = kind == AddressNote::Word ? at + 1 : at + high;
    if (!free_data(at) || !free_data(high_at)) return false;
    uint32_t target = image_.bytes[segment.offset + at] |
                      image_.bytes[segment.offset + high_at] << 8;
    uint32_t position = target - segment.address;
    if (position >= analysis_->span() ||
        (strict && analysis_->role_at(position) == Role::Operand)) {
      return false;
    }
    if (address != nullptr) *address = target;
    return true;
  }

  // Notes the entry at `at` where entry_at() allows it.
  bool add_entry(uint32_t at, int32_t high, AddressNote::Kind kind,
                 bool strict) {
    uint32_t address = 0;
    if (!entry_at(at, high, kind, strict, &address)) return false;
    uint32_t high_at = kind == AddressNote::Word ? at + 1 : at + high;
    analysis_->set_role(at, Role::Data);
    analysis_->set_role(high_at, Role::Data);
    add_seen(AddressNote{at, kind, 0, address});
    if (kind == AddressNote::LowByte) {
      add_seen(AddressNote{high_at, AddressNote::HighByte, 0, address});
    }
    return true;
  }

  // Data (or bytes nothing reached) with no note of its own.
  bool free_data(uint32_t position) const {
    auto before = pending_.find(position - 1);  // a word's high byte
    if (position >= analysis_->span() || analysis_->noted(position) ||
        pending_.count(position) != 0 ||
        (before != pending_.end() && before->second == AddressNote::Word)) {
      return false;
    }
    Role role = analysis_->role_at(position);
    return role == Role::Data || role == Role::Unknown;
  }

  // A pointer the run saw, named where its target is in the segment.
  void add_seen(const AddressNote& note) {
    name_place(note.address, note.bank);
    pairs_.push_back(note);
    pending_.emplace(note.position, note.kind);
  }

  // A place in the segment is labelled here; one elsewhere (a fixed bank
  // another segment lists) is handed on.
  void name_place(uint32_t address, int bank = -1) {
    if (address - analysis_->segment().address < analysis_->span()) {
      label_line(analysis_, address);
    } else if (elsewhere_ != nullptr) {
      elsewhere_->push_back(NamingNeighbours::Place{address, bank});
    }
  }

  ByteView image_;
  Analysis* analysis_;
  const std::vector<const Analysis*>& fixed_;
  std::vector<NamingNeighbours::Place>* elsewhere_;
  std::function<int(uint32_t)> switched_bank_at_;
  InstructionSet set_;
  std::vector<bool> pointers_;  // per RAM address
  uint32_t follows_ = ~0u;  // where the instruction before ended
  Immediate immediates_[3] = {};
  std::vector<Store> stores_;
  TableRead table_read_;
  std::vector<TableStore> table_stores_;
  std::vector<AddressNote> pairs_;
  std::vector<AddressNote> tables_;
  // The notes of pairs_ by position.
  std::unordered_map<uint32_t, AddressNote::Kind> pending_;
  // Split pairs the run saw: the high byte's position by the low byte's.
  std::unordered_map<uint32_t, uint32_t> split_high_;
};

}  // namespace

void name_addresses(ByteView image, Analysis* analysis,
                    const PointerSightings* seen, uint32_t prg_first,
                    const NamingNeighbours& neighbours) {
  Namer namer(image, analysis, neighbours);
  if (seen != nullptr) {
    namer.take(*seen, prg_first);
    namer.take_offsets(*seen, prg_first);
  }
  namer.run();
}
