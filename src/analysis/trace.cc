#include "analysis/trace.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <unordered_map>

#include "analysis/bank_switch.h"
#include "analysis/idioms.h"
#include "analysis/run_stores.h"
#include "cpu/register_effects.h"
#include "cpu/emulator.h"
#include "image/code_data_log.h"
#include "image/vectors.h"

namespace {

const int kCallBudget = 20000;      // instructions an emulated call may take
// Instructions all emulated calls of a segment may take together, so that
// the trace's cost grows with the segment whatever its routines do.
const uint64_t kEmulationPerByte = 16;
const uint64_t kEmulationBase = 8 * kCallBudget;
const uint32_t kLongestInline = 4096;  // bytes of data after a JSR
const uint32_t kLongestRun = 1 << 16;  // instructions in one run
const uint32_t kLongestRow = 6;  // bytes of a table's row that holds a word

// How sure the trace is that execution gets somewhere.
enum class Strength : uint8_t { Weak, Strong };

struct Edge {
  uint32_t address;
  Strength strength;
  int bank = -1;  // switched in at $8000 when execution gets there
  uint8_t label = 0;  // given to `address` only where code is found there
};

// A straight line of instructions from one entry, up to where execution
// leaves it; taken whole or not at all.
struct Run {
  std::vector<Instruction> instructions;
  std::vector<Edge> edges;
  std::vector<Table> tables;  // data whose entries are code
  std::vector<uint32_t> untaken;  // branches known not to branch
};

class Tracer {
 public:
  Tracer(ByteView image, const Segment& segment, const TraceInput& input,
         std::vector<Departure>* leaving, Analysis* analysis)
      : image_(image),
        segment_(segment),
        labels_(input.labels),
        mapper_(input.mapper),
        prg_size_(input.prg_size),
        entered_(input.entered),
        hints_(input.hints),
        set_(input.set),
        leaving_(leaving),
        analysis_(*analysis),
        program_{image.bytes + segment.offset, segment.address,
                 analysis->span()},
        emulator_(program_, input.set),
        emulation_left_(kEmulationBase + kEmulationPerByte * analysis->span()),
        doomed_(analysis->span(), false) {
    if (mapper_ >= 0) emulator_.answer_ports();
    brk_returns_ = mapper_ < 0 && handler_returns(vectors_at() + 4);
  }

  void trace(const std::vector<uint32_t>& entries, const uint8_t* log);

 private:
  bool inside(uint32_t address) const {
    return address - segment_.address < analysis_.span();
  }
  uint32_t position_of(uint32_t address) const {
    return address - segment_.address;
  }
  Role role_of(uint32_t address) const {
    return analysis_.role_at(position_of(address));
  }
  // Where the CPU reads $FFFA: in a mirrored bank, its last six bytes.
  uint32_t vectors_at() const {
    if (!segment_.mirrored || inside(kNmiVector) || segment_.size == 0 ||
        segment_.address > kNmiVector) {
      return kNmiVector;
    }
    return segment_.address + (kNmiVector - segment_.address) % segment_.size;
  }
  uint8_t byte_at(uint32_t address) const {
    return image_.bytes[segment_.offset + position_of(address)];
  }
  // A JSR or JMP to a JMP the code may have built: in RAM, or a JMP
  // absolute in the segment.
  bool calls_a_built_jump(const Instruction& instruction) const {
    return !inside(instruction.target) ||
           class_of(byte_at(instruction.target), set_) == InstructionClass::Jump;
  }
  void queue(uint32_t address, Strength strength, int bank = -1,
             uint8_t label = 0) {
    if (!inside(address)) {
      if (leaving_ != nullptr) leaving_->push_back(Departure{address, bank});
      return;
    }
    work_.push_back(Edge{address, strength, bank, label});
  }
  // A weak run cannot go to an undefined opcode of the segment; a JSR or
  // JMP only where no other bank can be there.
  bool leads_to_undefined(const Instruction& instruction) const {
    bool alone = mapper_ < 0 || prg_size_ <= analysis_.span();
    bool goes = instruction.flow == Flow::Branches ||
                (alone && (instruction.flow == Flow::Calls ||
                           instruction.flow == Flow::Jumps));
    return goes && inside(instruction.target) &&
           flow_of(byte_at(instruction.target), set_) == Flow::Undefined;
  }
  bool ran_as_code(uint32_t address) const {
    return log_ != nullptr && (log_[position_of(address)] & kLoggedCode);
  }
  // The JMP whose operand a JSR or JMP may have written before it gets
  // there: itself, or the JMP absolute it goes to (outside NES cartridges,
  // whose stores into ROM reach a board's registers).
  bool built_jump(const Instruction& instruction, uint32_t* jump) const {
    if (mapper_ >= 0) return false;
    if (instruction.instruction_class == InstructionClass::Jump) {
      *jump = instruction.address;
      return true;
    }
    if (!inside(instruction.target) || !inside(instruction.target + 2) ||
        class_of(byte_at(instruction.target), set_) != InstructionClass::Jump) {
      return false;
    }
    *jump = instruction.target;
    return true;
  }
  // Where a store to an absolute address of the segment writes.
  void note_store(const Instruction& instruction) {
    if (mapper_ >= 0 || !inside(instruction.operand) ||
        instruction.instruction_class != InstructionClass::Absolute ||
        facts_of(instruction.operation).access != Access::Write) {
      return;
    }
    if (written_.empty()) written_.assign(analysis_.span(), false);
    written_[position_of(instruction.operand)] = true;
  }
  bool written(uint32_t address) const {
    return !written_.empty() && inside(address) &&
           written_[position_of(address)];
  }
  // A JSR's or JMP's target gets its label once the trace knows whether
  // code writes the operand (see label_targets()); `leaves_segment`: it
  // goes out of the segment, which a note says.
  void label_target(const Instruction& instruction, bool leaves_segment) {
    bool absolute = instruction.flow == Flow::Calls ||
                    instruction.flow == Flow::Jumps;
    if (mapper_ < 0 && absolute) {
      targets_.push_back(Target{instruction, leaves_segment});
      return;
    }
    analysis_.add_label(instruction.target, label_of(instruction.flow));
  }
  void label_targets();
  void label_edge(const Edge& edge) {
    if (labels_ && edge.label != 0) analysis_.add_label(edge.address, edge.label);
  }

  // Whether the handler the word at `vector` points at, read in a line,
  // reaches RTI before it leaves (JMP, RTS) or stops making sense.
  bool handler_returns(uint32_t vector) const {
    if (!inside(vector) || !inside(vector + 1)) return false;
    uint32_t address = byte_at(vector) | byte_at(vector + 1) << 8;
    for (int count = 0; count < 64 && inside(address); ++count) {
      Instruction instruction;
      if (!decode(image_, segment_.offset + position_of(address), address,
                  &instruction, set_)) {
        return false;
      }
      if (instruction.operation == Operation::RTI) return true;
      if (instruction.flow != Flow::Continues &&
          instruction.flow != Flow::Branches) {
        return false;
      }
      address += instruction.length;
    }
    return false;
  }
  // Whether `bank`, selected just before, replaces this bank in its own
  // window at $8000, where `target` lies (a board that switches 32 KiB,
  // or a switched bank that selects another).
  bool switched_own_window(uint32_t target, int bank) const {
    return bank >= 0 && segment_.content == Segment::PrgBank &&
           segment_.switched && segment_.address == 0x8000 &&
           static_cast<uint32_t>(bank) != segment_.bank && inside(target);
  }
  // JMP (ptr) where the program holds the pointer: where it points, as
  // the CPU reads it (the NMOS 6502 takes the high byte from the same
  // page).
  void follow_held_pointer(uint16_t pointer, Run* run) const {
    uint16_t high = pointer_high_byte(pointer, set_);
    if (!inside(pointer) || !inside(high)) return;
    uint32_t target = byte_at(pointer) | byte_at(high) << 8;
    run->edges.push_back(Edge{target, Strength::Weak});
  }
  void add_vectors(const std::vector<uint32_t>& entries, bool first_byte);
  void add_log(const uint8_t* log);
  // Logged code the tracing left, decoded in a row; true when any was.
  bool claim_logged_code(const uint8_t* log);
  bool claim_jump_blocks();
  uint32_t jump_block_length(uint32_t at) const;
  void trace_queued();
  bool build_run(uint32_t start, Strength strength, Run* run) const;
  bool walk_run(uint32_t start, Strength strength, Run* run,
                uint32_t* failed_at) const;
  void doom(const Run& run, uint32_t failed_at) const;
  void join(uint32_t address, Run* run) const;
  bool add_instruction(const Instruction& instruction, Strength strength,
                       Run* run, bool* ends) const;
  bool plausible(uint32_t address) const;
  void accept(const Run& run, const Edge& from);
  int bank_after(const Run& run, uint32_t stop, int bank);
  void note_far_read(const Instruction& read);
  int entered_bank(const Instruction& instruction) const;
  // A table's entries: `entries` of them (0: while they read well), code
  // or data.
  void mark_table(const Table& table, uint32_t entries = 0, bool code = true);
  void mark_hinted_tables();
  uint32_t row_length(const Table& table) const;
  uint32_t rows_leading_to_code(const Table& table, uint32_t length) const;
  bool entry_leads_to_code(const Table& table, uint32_t length,
                           uint32_t row) const;
  void note_entry(const Table& table, uint32_t at_low, uint32_t at_high,
                  uint32_t entry);
  void follow_call(const Run& run, Strength strength, int bank);
  bool follow_described_call(const Instruction& call, Strength strength,
                             int bank);
  bool follow_inline_text(const Instruction& call, Strength strength,
                          int bank);
  uint32_t inline_length(uint32_t after, uint32_t described) const;
  bool dispatch_entries(const Instruction& call, CallRegisters registers,
                        uint32_t first, Strength strength, int bank);
  void follow_dispatch(const Instruction& call, CallRegisters registers,
                       bool a_known, const CallEffect& effect,
                       Strength strength, int bank);
  bool inline_table(uint32_t at, uint32_t continuation);
  void mark_data_reads();

  ByteView image_;
  const Segment& segment_;
  bool labels_;
  int mapper_;
  uint32_t prg_size_;
  const std::unordered_map<uint32_t, int>* entered_;
  const TraceHints* hints_;  // may be null
  InstructionSet set_;
  std::vector<Departure>* leaving_;
  Analysis& analysis_;
  ProgramView program_;
  Emulator emulator_;
  bool brk_returns_ = false;  // BRK goes on past its signature byte
  const uint8_t* log_ = nullptr;  // what ran, per byte, or null
  std::deque<Edge> work_;
  std::vector<uint32_t> reads_;  // addresses read as data by code
  // What a routine was seen to do, where that does not depend on where it
  // was called from (it left its return address alone).
  enum class Callee : uint8_t { Returns, Lost };
  std::unordered_map<uint32_t, Callee> callees_;
  uint64_t emulation_left_;  // instructions the emulated calls may still take
  int emulation_budget() const {
    return emulation_left_ < uint64_t{kCallBudget}
               ? static_cast<int>(emulation_left_)
               : kCallBudget;
  }
  // Starts from which a strong run is known to fail.
  mutable std::vector<bool> doomed_;
  // Outside NES cartridges: per byte, whether an absolute store of the
  // code writes it (empty until one does).
  std::vector<bool> written_;
  struct Target {
    Instruction instruction;
    bool leaves_segment;  // a note says where it goes
  };
  std::vector<Target> targets_;  // labels put off until the trace ends
};

// The vectors the segment holds are data and entry points; without them
// the segment's first byte is one, unless a log says where code is.
void Tracer::add_vectors(const std::vector<uint32_t>& entries,
                         bool first_byte) {
  uint32_t words = 0, first = 0, vectors = vectors_at();
  for (uint32_t i = 0; i < 3; ++i) {
    uint32_t address = vectors + 2 * i;
    if (!inside(address) || !inside(address + 1)) continue;
    if (words == 0) first = position_of(address);
    ++words;
    analysis_.set_role(position_of(address), Role::Data);
    analysis_.set_role(position_of(address + 1), Role::Data);
    uint32_t target = byte_at(address) | byte_at(address + 1) << 8;
    analysis_.add_named_label(target, kVectors[i].name);
    queue(target, Strength::Strong);
  }
  // Only whole words in a row from $FFFA are written as words.
  if (words > 0 && first == position_of(vectors)) {
    analysis_.set_vectors(first, words);
  }
  if (words == 0 && analysis_.span() > 0 && first_byte) {
    queue(segment_.address, Strength::Strong);
  }
  for (uint32_t entry : entries) {
    if (inside(entry)) queue(entry, Strength::Strong);
  }
}

// Adds one instruction to the run; false when it cannot be code. `ends`
// says the run stops after it.
bool Tracer::add_instruction(const Instruction& instruction, Strength strength,
                             Run* run, bool* ends) const {
  run->instructions.push_back(instruction);
  uint32_t next = instruction.address + instruction.length;
  *ends = true;
  switch (instruction.flow) {
    case Flow::Continues: {
      *ends = false;
      Table table;
      if (instruction.operation == Operation::PHA &&
          push_table(run->instructions, &table)) {
        run->tables.push_back(table);
      }
      return true;
    }
    case Flow::Branches: {
      Outcome outcome = branch_outcome(run->instructions);
      run->edges.push_back(Edge{instruction.target, Strength::Weak});
      if (outcome == Outcome::Never) {
        // Not taken from here, yet the flag may be set otherwise where
        // code joins the run; named only where code is found.
        *ends = false;
        run->edges.back().label = kBranchLabel;
        run->untaken.push_back(instruction.address);
      }
      if (outcome == Outcome::Unknown) {
        run->edges.push_back(Edge{next, Strength::Weak});
      }
      return true;
    }
    case Flow::Calls:
    case Flow::Jumps: {
      run->edges.push_back(Edge{instruction.target, Strength::Strong});
      uint32_t jump = 0, patched = 0;
      if (built_jump(instruction, &jump) &&
          patched_operand(run->instructions, jump + 1, set_, &patched)) {
        run->edges.push_back(Edge{patched, Strength::Weak, -1, kJumpLabel});
      }
      Table table;
      if (calls_a_built_jump(instruction) &&
          patched_jump_table(run->instructions, &table)) {
        run->tables.push_back(table);
      }
      return true;
    }
    case Flow::JumpsIndirect: {
      Table table;
      if (instruction.instruction_class ==
          InstructionClass::JumpIndexedIndirect) {
        // JMP (table,X): the words from the table's start.
        uint32_t at = instruction.operand;
        run->tables.push_back(Table{at, at + 1, 2, 0});
      } else if (jump_table(run->instructions, &table)) {
        run->tables.push_back(table);
      } else if (mapper_ < 0) {
        follow_held_pointer(instruction.operand, run);
      }
      return true;
    }
    case Flow::Ends: {
      if (instruction.operation != Operation::BRK) return true;
      // Past a BRK whose handler returns by RTI, after its signature byte;
      // a weak run must have made sense for a while first (zeros in data
      // read as BRK).
      bool settled = run->instructions.size() > 4;
      if (brk_returns_ && (strength == Strength::Strong || settled)) {
        run->edges.push_back(Edge{instruction.address + 2, strength});
        return true;
      }
      return strength == Strength::Strong;
    }
    default:
      return false;
  }
}

// A run that joins known code may end a dispatch there: the RTS or
// JMP (ptr) it joins is read with it.
void Tracer::join(uint32_t address, Run* run) const {
  Instruction joined;
  if (!decode(image_, segment_.offset + position_of(address), address,
              &joined, set_)) {
    return;
  }
  std::vector<Instruction> with = run->instructions;
  with.push_back(joined);
  Table table;
  if (joined.flow == Flow::JumpsIndirect && jump_table(with, &table)) {
    run->tables.push_back(table);
  }
}

bool Tracer::build_run(uint32_t start, Strength strength, Run* run) const {
  if (inside(start) && doomed_[position_of(start)]) return false;
  uint32_t failed_at = 0;
  if (walk_run(start, strength, run, &failed_at)) return true;
  if (failed_at != 0 && strength == Strength::Strong) doom(*run, failed_at);
  return false;
}

// A strong run that fails, failing where it does, fails from every
// instruction after its last branch that did not end it (one whose flag
// the run had set): from there on nothing depends on where it started.
// Those starts are not walked again.
void Tracer::doom(const Run& run, uint32_t failed_at) const {
  size_t from = 0;
  for (size_t i = 0; i < run.instructions.size(); ++i) {
    if (run.instructions[i].flow == Flow::Branches) from = i + 1;
  }
  for (size_t i = from; i < run.instructions.size(); ++i) {
    doomed_[position_of(run.instructions[i].address)] = true;
  }
  if (inside(failed_at)) doomed_[position_of(failed_at)] = true;
}

// The run from `start`; where it cannot be code, false with the address
// that failed it in `failed_at` (left 0 where the run was only too long).
bool Tracer::walk_run(uint32_t start, Strength strength, Run* run,
                      uint32_t* failed_at) const {
  uint32_t address = start;
  for (uint32_t count = 0; count < kLongestRun; ++count) {
    *failed_at = address;
    if (!inside(address)) return false;
    uint32_t position = position_of(address);
    Role role = analysis_.role_at(position);
    if (role == Role::Opcode && count > 0) {
      join(address, run);
      return true;
    }
    if (role != Role::Unknown) return false;
    Instruction instruction;
    if (!decode(image_, segment_.offset + position, address, &instruction,
                set_) ||
        instruction.flow == Flow::Undefined ||
        instruction.length > analysis_.span() - position) {
      return false;
    }
    for (uint32_t i = 1; i < instruction.length; ++i) {
      if (analysis_.role_at(position + i) != Role::Unknown) return false;
    }
    if (strength == Strength::Weak && leads_to_undefined(instruction)) {
      return false;
    }
    bool ends = false;
    if (!add_instruction(instruction, strength, run, &ends)) return false;
    if (ends) return true;
    address += instruction.length;
  }
  *failed_at = 0;
  return false;
}

// An entry of a table leads to code: a run from it holds.
bool Tracer::plausible(uint32_t address) const {
  if (!inside(address)) return false;
  Role role = role_of(address);
  if (role == Role::Opcode) return true;
  if (role != Role::Unknown) return false;
  if (log_ != nullptr && (log_[position_of(address)] & kLoggedEntry)) {
    return true;  // it ran
  }
  Run run;
  return build_run(address, Strength::Weak, &run);
}

// A table of words may be a table of rows: a word and a few bytes (an
// operator's precedence and address; a command's key, handler and help
// text). The length under which the most rows in a row lead to code, at
// least three of them for a row longer than a word; 2 where none wins.
uint32_t Tracer::row_length(const Table& table) const {
  if (table.stride != 2 || table.high != table.low + 1) return table.stride;
  uint32_t best = 2, most = rows_leading_to_code(table, 2);
  for (uint32_t length = 3; length <= kLongestRow; ++length) {
    uint32_t rows = rows_leading_to_code(table, length);
    if (rows > most && rows >= 3) {
      best = length;
      most = rows;
    }
  }
  return best;
}

// How many rows of `length` bytes, from the first, lead to code in a row.
uint32_t Tracer::rows_leading_to_code(const Table& table,
                                      uint32_t length) const {
  uint32_t rows = 0;
  while (rows < 256 && entry_leads_to_code(table, length, rows)) ++rows;
  return rows;
}

// Whether the word of row `row`, in rows of `length` bytes, leads to code.
bool Tracer::entry_leads_to_code(const Table& table, uint32_t length,
                                 uint32_t row) const {
  uint32_t at = table.low + length * row;
  if (!inside(at) || !inside(at + 1)) return false;
  return plausible(((byte_at(at) | byte_at(at + 1) << 8) + table.adjust) &
                   0xFFFF);
}

// A table's entries, for as long as its bytes are free and its entries
// lead to code; the bytes become data and the entries entry points.
void Tracer::mark_table(const Table& table, uint32_t entries, bool code) {
  uint32_t low = table.low, high = table.high;
  uint32_t limit = entries != 0                        ? entries
                   : table.stride == 1 && low != high ? (low < high ? high - low
                                                                    : low - high)
                                                       : 256;
  const uint32_t stride = row_length(table);
  uint32_t count = 0;
  for (; count < limit && (entries != 0 || count < 256); ++count) {
    uint32_t at_low = low + stride * count;
    uint32_t at_high = high + stride * count;
    if (!inside(at_low) || !inside(at_high)) break;
    Role low_role = role_of(at_low), high_role = role_of(at_high);
    if ((low_role != Role::Unknown && low_role != Role::Data) ||
        (high_role != Role::Unknown && high_role != Role::Data)) {
      break;
    }
    uint32_t entry =
        ((byte_at(at_low) | byte_at(at_high) << 8) + table.adjust) & 0xFFFF;
    bool leads = plausible(entry);
    if (entries == 0 && !leads) break;  // a table found ends there
    analysis_.set_role(position_of(at_low), Role::Data);
    analysis_.set_role(position_of(at_high), Role::Data);
    if (code && leads) queue(entry, Strength::Strong);
    if (labels_) {
      analysis_.add_label(entry, code ? kJumpLabel : kDataLabel);
      note_entry(table, at_low, at_high, entry);
    }
  }
  if (count > 0 && labels_) {
    analysis_.add_label(low, kDataLabel);
    if (table.stride == 1) analysis_.add_label(high, kDataLabel);
  }
}

// The tables a user described that this segment holds.
void Tracer::mark_hinted_tables() {
  if (hints_ == nullptr) return;
  for (const TraceHints::AddressTable& hinted : hints_->tables) {
    bool ours = hinted.bank < 0 || segment_.content != Segment::PrgBank ||
                segment_.bank == uint32_t(hinted.bank);
    if (ours && inside(hinted.table.low)) {
      mark_table(hinted.table, hinted.entries, hinted.code);
    }
  }
}

// A table's entry, for listings that write it as the name it points at.
void Tracer::note_entry(const Table& table, uint32_t at_low, uint32_t at_high,
                        uint32_t entry) {
  uint8_t minus = static_cast<uint8_t>(table.adjust);
  if (at_high == at_low + 1) {
    analysis_.add_note(
        AddressNote{position_of(at_low), AddressNote::Word, minus, entry});
    return;
  }
  analysis_.add_note(
      AddressNote{position_of(at_low), AddressNote::LowByte, minus, entry});
  analysis_.add_note(
      AddressNote{position_of(at_high), AddressNote::HighByte, minus, entry});
}

// After JSR: a table of words right behind the call that the routine
// jumped through (entry 0 for an index of 0).
bool Tracer::inline_table(uint32_t at, uint32_t continuation) {
  if (!inside(at) || !inside(at + 1)) return false;
  uint32_t first = byte_at(at) | byte_at(at + 1) << 8;
  if (first != continuation && first + 1 != continuation) return false;
  mark_table(Table{at, at + 1, 2, continuation - first});
  return true;
}

// A, X and Y as the run's last instruction, a JSR, calls: what immediate
// loads gave them where nothing changed them since (zero where unknown),
// and whether A is known.
bool registers_before_call(const Run& run, InstructionSet set,
                           CallRegisters* registers) {
  uint8_t* value[] = {&registers->a, &registers->x, &registers->y};
  bool decided[3] = {}, a_known = false;
  for (size_t i = run.instructions.size() - 1; i-- > 0;) {
    const Instruction& instruction = run.instructions[i];
    if (instruction.flow != Flow::Continues) break;  // joined from elsewhere
    RegisterEffect effect = register_effect(instruction.opcode, set);
    for (int r = 0; r < 3; ++r) {
      if (decided[r] || !writes_register(effect, r)) continue;
      decided[r] = true;
      if (!loads_immediate(instruction.opcode, set, r)) continue;
      *value[r] = static_cast<uint8_t>(instruction.operand);
      a_known = a_known || r == 0;
    }
  }
  return a_known;
}

// A routine that dispatches through a table its index in A picks (the
// table where X and Y, or its own operands, say): each index from 0 whose
// entry leads to code is an entry point, up to the first that does not.
// False where fewer than two are.
bool Tracer::dispatch_entries(const Instruction& call, CallRegisters registers,
                              uint32_t first, Strength strength, int bank) {
  const int kMostEntries = 128;  // A doubled to index words
  const int kSameInARow = 4;     // a jump that A does not steer
  std::vector<uint32_t> entries{first};
  int same = 1;
  for (int index = 1; index < kMostEntries && emulation_left_ > 0; ++index) {
    registers.a = static_cast<uint8_t>(index);
    CallEffect effect = emulator_.run_call(
        static_cast<uint16_t>(call.address),
        static_cast<uint16_t>(call.target), emulation_budget(), registers);
    emulation_left_ -= effect.steps;
    uint32_t entry = effect.dispatched_to;
    if (!effect.dispatched || !plausible(entry)) break;
    same = entry == entries.back() ? same + 1 : 1;
    if (same >= kSameInARow) break;
    entries.push_back(entry);
  }
  if (entries.size() < 2) return false;
  for (uint32_t entry : entries) queue(entry, strength, bank);
  return true;
}

// Where a routine dispatched to (see CallEffect): with A unknown, every
// entry of its table; else the one entry, where it leads to code.
void Tracer::follow_dispatch(const Instruction& call, CallRegisters registers,
                             bool a_known, const CallEffect& effect,
                             Strength strength, int bank) {
  if (!effect.dispatched || !plausible(effect.dispatched_to)) {
    return;
  }
  if (!a_known &&
      dispatch_entries(call, registers, effect.dispatched_to, strength, bank)) {
    return;
  }
  queue(effect.dispatched_to, Strength::Weak, bank);
}

// The bytes after a call to a routine described as taking them: a count,
// or text up to and with a zero (at most 256 bytes). Zero when the text
// has no end in the segment.
uint32_t Tracer::inline_length(uint32_t after, uint32_t described) const {
  if (described != 0) return described;
  for (uint32_t length = 0; length < 256 && inside(after + length); ++length) {
    if (byte_at(after + length) == 0) return length + 1;
  }
  return 0;
}

// A call to a routine the user described: it never returns, or it
// returns past the bytes it takes. False for any other routine.
bool Tracer::follow_described_call(const Instruction& call, Strength strength,
                                   int bank) {
  if (hints_ == nullptr) return false;
  if (hints_->no_return.count(call.target) != 0) return true;
  auto described = hints_->inline_bytes.find(call.target);
  if (described == hints_->inline_bytes.end()) return false;
  uint32_t after = call.address + 3;
  uint32_t length = inline_length(after, described->second);
  if (length == 0) return false;
  for (uint32_t at = after; at < after + length && inside(at); ++at) {
    if (role_of(at) == Role::Unknown) {
      analysis_.set_role(position_of(at), Role::Data);
    }
  }
  queue(after + length, strength, bank);
  return true;
}

// Outside NES, a call out of the program with text behind it that code
// follows: the system's print routine, returning past the text.
bool Tracer::follow_inline_text(const Instruction& call, Strength strength,
                                int bank) {
  uint32_t after = call.address + 3;
  if (mapper_ >= 0 || inside(call.target) || !inside(after)) return false;
  uint32_t available = segment_.address + analysis_.span() - after;
  uint32_t length = inline_text_length(
      image_.bytes + segment_.offset + position_of(after), available);
  if (length == 0 || !plausible(after + length)) return false;
  for (uint32_t at = after; at < after + length; ++at) {
    if (role_of(at) != Role::Unknown && role_of(at) != Role::Data) return false;
  }
  for (uint32_t at = after; at < after + length; ++at) {
    analysis_.set_role(position_of(at), Role::Data);
  }
  queue(after + length, strength, bank);
  return true;
}

// Where a JSR's routine gives control back: right after the call, past
// data it reads there, through a table behind it, or elsewhere; and
// where it dispatched on the way.
void Tracer::follow_call(const Run& run, Strength strength, int bank) {
  const Instruction& call = run.instructions.back();
  uint32_t after = call.address + 3;
  if (follow_described_call(call, strength, bank)) return;
  if (follow_inline_text(call, strength, bank)) return;
  bool emulated = segment_.address + analysis_.span() <= 0x10000 &&
                  inside(call.target);
  auto known = callees_.find(call.target);
  if (!emulated || (known != callees_.end() &&
                    known->second == Callee::Returns)) {
    queue(after, emulated ? Strength::Strong : strength, bank);
    return;
  }
  if (known != callees_.end() || emulation_left_ == 0) {
    queue(after, Strength::Weak, bank);  // lost before, or no time left
    return;
  }
  CallEffect effect = emulator_.run_call(static_cast<uint16_t>(call.address),
                                         static_cast<uint16_t>(call.target),
                                         emulation_budget());
  emulation_left_ -= effect.steps;
  if (effect.dispatched) {
    // Where to, the caller's registers say: run it again with them.
    CallRegisters registers;
    bool a_known = registers_before_call(run, set_, &registers);
    CallEffect given = emulator_.run_call(
        static_cast<uint16_t>(call.address),
        static_cast<uint16_t>(call.target), emulation_budget(), registers);
    emulation_left_ -= given.steps;
    follow_dispatch(call, registers, a_known, given, strength, bank);
  }
  if (effect.kind == CallEffect::Unknown) {
    if (!effect.touched_frame && !effect.dispatched) {
      callees_[call.target] = Callee::Lost;
    }
    queue(after, Strength::Weak, bank);
    return;
  }
  uint32_t continuation = effect.continuation;
  if (continuation != after && !effect.touched_frame) {
    // Elsewhere without moving its return address: the emulation lost
    // its way (a stack it did not keep), not the routine.
    queue(after, Strength::Weak, bank);
    return;
  }
  if (continuation == after) {
    // A dispatcher's outcome depends on its caller's registers.
    if (!effect.touched_frame && !effect.dispatched) {
      callees_[call.target] = Callee::Returns;
    }
    queue(after, Strength::Strong, bank);
    return;
  }
  if (continuation > after && continuation - after <= kLongestInline &&
      inside(continuation - 1)) {
    bool free = true;
    for (uint32_t at = after; at < continuation; ++at) {
      free = free && role_of(at) == Role::Unknown && !ran_as_code(at);
    }
    if (free) {
      for (uint32_t at = after; at < continuation; ++at) {
        analysis_.set_role(position_of(at), Role::Data);
      }
      queue(continuation, Strength::Strong, bank);
      return;
    }
  }
  if (inline_table(after, continuation)) return;
  queue(continuation, Strength::Weak, bank);  // it does not come back here
}

// A read of another segment's bytes, in the bank a run saw it read.
void Tracer::note_far_read(const Instruction& read) {
  int bank = entered_bank(read);
  if (!labels_ || inside(read.operand) || read.operand < 0x8000 || bank < 0) {
    return;
  }
  analysis_.add_note(AddressNote{position_of(read.address),
                                 AddressNote::Banked, 0, read.operand, bank});
}

// The bank a run of the program saw the instruction reach, or -1.
int Tracer::entered_bank(const Instruction& instruction) const {
  if (entered_ == nullptr) return -1;
  auto seen = entered_->find(segment_.offset + position_of(instruction.address));
  return seen == entered_->end() ? -1 : seen->second;
}

// The bank at $8000 once the run has executed up to `stop`: what its
// writes to the mapper select, else `bank` as it came in.
int Tracer::bank_after(const Run& run, uint32_t stop, int bank) {
  if (mapper_ < 0 || segment_.address + analysis_.span() > 0x10000 ||
      prg_size_ <= analysis_.span()) {
    return bank;  // no other bank to switch in
  }
  const Instruction& last = run.instructions.back();
  if (stop == last.address && !may_store_in_rom(run.instructions, set_)) {
    return bank;
  }
  BankSwitch registers(static_cast<uint32_t>(mapper_), prg_size_);
  uint16_t start = static_cast<uint16_t>(run.instructions.front().address);
  uint32_t steps = 0;
  bool reached = emulation_left_ > 0 &&
                 emulator_.run_until(start, static_cast<uint16_t>(stop),
                                     &registers, emulation_budget(), &steps);
  emulation_left_ -= steps;
  if (!reached) return bank;
  return registers.selected() >= 0 ? registers.selected() : bank;
}

void Tracer::accept(const Run& run, const Edge& from) {
  Strength strength = from.strength;
  const Instruction& last = run.instructions.back();
  // A run that stores into ROM may switch the bank its edges go on in.
  bool leaves = last.flow == Flow::Calls || last.flow == Flow::Jumps;
  int bank = bank_after(run, last.address, from.bank);
  int entered = leaves ? entered_bank(last) : -1;  // what a run saw wins
  if (entered >= 0) bank = entered;
  // The code switched another bank into its own window: the JSR or JMP
  // lands there, not here.
  const bool elsewhere = leaves && switched_own_window(last.target, bank);
  for (const Instruction& instruction : run.instructions) {
    analysis_.mark_instruction(position_of(instruction.address),
                               instruction.length);
    bool untaken = std::find(run.untaken.begin(), run.untaken.end(),
                             instruction.address) != run.untaken.end();
    const bool outside = leaves && &instruction == &last &&
                         (!inside(last.target) || elsewhere);
    if (labels_ && !untaken && !(elsewhere && &instruction == &last)) {
      label_target(instruction, outside);
    }
    if (reads_data(instruction)) {
      reads_.push_back(instruction.operand);
      note_far_read(instruction);
    }
    note_store(instruction);
  }
  if (leaves && labels_ && (!inside(last.target) || elsewhere) &&
      mapper_ >= 0) {
    analysis_.add_note(AddressNote{position_of(last.address),
                                   AddressNote::Banked, 0, last.target, bank});
  }
  if (elsewhere && leaving_ != nullptr) {
    leaving_->push_back(Departure{last.target, bank});
  }
  for (const Edge& edge : run.edges) {
    if (elsewhere && edge.address == last.target) continue;
    queue(edge.address,
          strength == Strength::Weak ? Strength::Weak : edge.strength, bank,
          edge.label);
  }
  for (const Table& table : run.tables) mark_table(table);
  if (last.flow == Flow::Calls) {
    follow_call(run, strength,
                bank_after(run, last.address + last.length, bank));
  }
}

// Bytes read by code and never reached as code are data.
void Tracer::mark_data_reads() {
  for (uint32_t address : reads_) {
    if (!inside(address)) continue;
    Role role = role_of(address);
    if (role != Role::Unknown && role != Role::Data) continue;
    analysis_.set_role(position_of(address), Role::Data);
    if (labels_) analysis_.add_label(address, kDataLabel);
  }
}

// What an emulator logged comes first: its data is data, and each stretch
// of logged code (and each logged target) is an entry point.
void Tracer::add_log(const uint8_t* log) {
  for (uint32_t position = 0; position < analysis_.span(); ++position) {
    bool code = (log[position] & kLoggedCode) != 0;
    if (!code && (log[position] & kLoggedData)) {
      analysis_.set_role(position, Role::Data);
    }
    if (labels_ && code && (log[position] & kRanJumpTarget)) {
      analysis_.add_label(segment_.address + position, kJumpLabel);
    }
    bool starts = code && (position == 0 || !(log[position - 1] & kLoggedCode));
    if (starts || (log[position] & kLoggedEntry)) {
      queue(segment_.address + position, Strength::Strong);
    }
  }
}

// A log is the truth: every byte it saw run is code. Within a stretch of
// logged code, an instruction starts where the stretch starts and where
// the one before it ends, so the stretch decodes in a row even where
// nothing static leads to it (code reached through a pointer in RAM).
bool Tracer::claim_logged_code(const uint8_t* log) {
  const uint32_t span = analysis_.span();
  bool claimed = false;
  for (uint32_t position = 0; position < span;) {
    Instruction instruction;
    uint32_t address = segment_.address + position;
    bool free = (log[position] & kLoggedCode) &&
                analysis_.role_at(position) == Role::Unknown &&
                decode(image_, segment_.offset + position, address,
                       &instruction, set_) &&
                instruction.flow != Flow::Undefined &&
                instruction.length <= span - position;
    for (uint32_t i = 1; free && i < instruction.length; ++i) {
      free = (log[position + i] & kLoggedCode) &&
             analysis_.role_at(position + i) == Role::Unknown;
    }
    if (!free) {
      ++position;
      continue;
    }
    analysis_.mark_instruction(position, instruction.length);
    if (labels_) label_target(instruction, false);
    if (reads_data(instruction)) reads_.push_back(instruction.operand);
    note_store(instruction);
    if (instruction.flow == Flow::Calls || instruction.flow == Flow::Jumps ||
        instruction.flow == Flow::Branches) {
      queue(instruction.target, Strength::Strong);
    }
    claimed = true;
    position += instruction.length;
  }
  return claimed;
}

// Three JMPs or more in a row that nothing reached, each to code: a block
// of entry points that other programs call. How many, or 0.
uint32_t Tracer::jump_block_length(uint32_t at) const {
  uint32_t count = 0;
  for (uint32_t slot = at; inside(slot + 2); slot += 3, ++count) {
    bool free = role_of(slot) == Role::Unknown &&
                role_of(slot + 1) == Role::Unknown &&
                role_of(slot + 2) == Role::Unknown;
    if (!free || class_of(byte_at(slot), set_) != InstructionClass::Jump) break;
    if (!plausible(byte_at(slot + 1) | byte_at(slot + 2) << 8)) break;
  }
  return count >= 3 ? count : 0;
}

// Outside NES cartridges, each slot of such a block is code.
bool Tracer::claim_jump_blocks() {
  bool claimed = false;
  for (uint32_t at = segment_.address; mapper_ < 0 && inside(at); ++at) {
    uint32_t count = jump_block_length(at);
    for (uint32_t slot = 0; slot < count; ++slot) {
      queue(at + 3 * slot, Strength::Strong);
    }
    if (count > 0) {
      trace_queued();
      claimed = true;
      at += 3 * count - 1;
    }
  }
  return claimed;
}

void Tracer::trace_queued() {
  while (!work_.empty()) {
    Edge edge = work_.front();
    work_.pop_front();
    Role role = role_of(edge.address);
    if (role == Role::Opcode) label_edge(edge);
    if (role != Role::Unknown) continue;
    Run run;
    if (build_run(edge.address, edge.strength, &run)) {
      accept(run, edge);
      label_edge(edge);
    }
  }
}

void Tracer::trace(const std::vector<uint32_t>& entries, const uint8_t* log) {
  log_ = log;
  if (log != nullptr) add_log(log);
  add_vectors(entries, log == nullptr);
  mark_hinted_tables();
  trace_queued();
  for (int round = 0; log != nullptr && round < 4; ++round) {
    if (!claim_logged_code(log)) break;
    trace_queued();
  }
  claim_jump_blocks();
  mark_data_reads();
  label_targets();
  analysis_.set_traced();
}

// A JSR or JMP whose operand the code writes goes where the code says,
// not to the bytes the file holds: no label there, and a note that says
// so to the listing.
void Tracer::label_targets() {
  for (const Target& pending : targets_) {
    const Instruction& instruction = pending.instruction;
    uint32_t position = position_of(instruction.address);
    if (written(instruction.address + 1) || written(instruction.address + 2)) {
      analysis_.add_note(AddressNote{position, AddressNote::Patched, 0,
                                     instruction.target});
      continue;
    }
    analysis_.add_label(instruction.target, label_of(instruction.flow));
    if (pending.leaves_segment) {
      analysis_.add_note(AddressNote{position, AddressNote::Banked, 0,
                                     instruction.target, -1});
    }
  }
}

}  // namespace

Analysis trace(ByteView image, const Segment& segment, const TraceInput& input,
               std::vector<Departure>* leaving) {
  Analysis analysis(segment, image.size);
  analysis.set_instruction_set(input.set);
  Tracer tracer(image, segment, input, leaving, &analysis);
  tracer.trace(input.entries, input.log);
  analysis.finish();
  return analysis;
}
