#include "analysis/bank_evidence.h"

#include <algorithm>
#include <cstdint>

#include "cpu/decode.h"
#include "image/code_data_log.h"
#include "image/boards.h"

namespace {

// Instructions followed from a target before it must have ended.
const int kRunLength = 32;
// Evidence a window needs before a bank moves there, and how much more it
// needs than the window the bank has.
const uint32_t kLeast = 4;
const uint32_t kFactor = 2;

// A bank's bytes read as one straight line of instructions from its first
// byte: code falls into step with it within a few instructions.
class BankLines {
 public:
  BankLines(ByteView image, const Segment& bank, InstructionSet set)
      : image_(image), bank_(bank), set_(set), starts_(bank.size, false) {
    for (uint32_t position = 0; position < bank.size;) {
      starts_[position] = true;
      Instruction instruction;
      bool known = decode(image, bank.offset + position, position,
                          &instruction, set) &&
                   instruction.flow != Flow::Undefined;
      position += known ? instruction.length : 1;
    }
  }

  bool starts(uint32_t position) const {
    return position < bank_.size && starts_[position];
  }
  uint8_t byte(uint32_t position) const {
    return image_.bytes[bank_.offset + position];
  }
  uint32_t word(uint32_t position) const {
    return byte(position) | byte(position + 1) << 8;
  }

  // Code starts at `position`: it is on the line, and what follows decodes
  // to a return or a jump without an undefined opcode or BRK.
  bool code_at(uint32_t position) const {
    if (!starts(position)) return false;
    for (int count = 0; count < kRunLength && position < bank_.size;
         ++count) {
      Instruction instruction;
      if (!decode(image_, bank_.offset + position, position, &instruction,
                  set_) ||
          instruction.flow == Flow::Undefined ||
          instruction.operation == Operation::BRK) {
        return false;
      }
      if (instruction.flow == Flow::Ends || instruction.flow == Flow::Jumps ||
          instruction.flow == Flow::JumpsIndirect) {
        return true;
      }
      position += instruction.length;
    }
    return false;
  }

 private:
  ByteView image_;
  const Segment& bank_;
  InstructionSet set_;
  std::vector<bool> starts_;
};

// Per window, how many distinct places the bank's own JSR and JMP operands
// (and, at the top, its vectors, twice) name that are code of its own.
std::vector<uint32_t> evidence(const BankLines& lines, uint32_t size,
                               const std::vector<uint32_t>& windows) {
  std::vector<uint32_t> targets;
  for (uint32_t position = 0; position + 2 < size; ++position) {
    uint8_t opcode = lines.byte(position);
    if (goes_to_operand(opcode, InstructionSet::Documented) &&
        lines.starts(position)) {
      targets.push_back(lines.word(position + 1));
    }
  }
  std::sort(targets.begin(), targets.end());
  targets.erase(std::unique(targets.begin(), targets.end()), targets.end());
  std::vector<uint32_t> score(windows.size(), 0);
  for (size_t i = 0; i < windows.size(); ++i) {
    for (uint32_t target : targets) {
      if (target - windows[i] < size && lines.code_at(target - windows[i])) {
        ++score[i];
      }
    }
    if (windows[i] + size != 0x10000 || size < 6) continue;
    for (uint32_t vector = size - 6; vector < size; vector += 2) {
      uint32_t target = lines.word(vector);
      if (target - windows[i] < size && lines.code_at(target - windows[i])) {
        score[i] += 2;
      }
    }
  }
  return score;
}

bool logged_code_in(const PrgLog& log, const Segment& bank,
                    uint32_t image_size) {
  const uint8_t* logged = log.of(bank, image_size);
  if (logged == nullptr) return false;
  uint32_t span = bank.bytes_in(image_size);
  return std::any_of(logged, logged + span,
                     [](uint8_t seen) { return (seen & kLoggedCode) != 0; });
}

// The window the bank's own code names, or its own address.
uint32_t own_window(ByteView image, const Segment& bank, int mapper,
                    InstructionSet set) {
  const Board* board = find_board(static_cast<uint32_t>(mapper));
  if (board == nullptr || board->bank_size != bank.size) return bank.address;
  std::vector<uint32_t> windows = switched_windows(*board);
  auto current = std::find(windows.begin(), windows.end(), bank.address);
  if (current == windows.end()) return bank.address;
  std::vector<uint32_t> score =
      evidence(BankLines(image, bank, set), bank.size, windows);
  uint32_t have = score[current - windows.begin()];
  size_t best = static_cast<size_t>(
      std::max_element(score.begin(), score.end()) - score.begin());
  bool clearly = score[best] >= kLeast && score[best] >= kFactor * have + 2;
  return clearly ? windows[best] : bank.address;
}

}  // namespace

void place_banks_by_own_code(ByteView image, int mapper, const PrgLog& log,
                             InstructionSet set, std::vector<Listed>* listed) {
  if (mapper < 0) return;
  std::vector<Segment*> banks;
  bool moved = false;
  for (Listed& part : *listed) {
    Segment& bank = part.segment;
    if (bank.content != Segment::PrgBank) continue;
    banks.push_back(&bank);
    if (!bank.switched || bank.by_hand || bank.end() > image.size ||
        logged_code_in(log, bank, image.size)) {
      continue;
    }
    uint32_t window = own_window(image, bank, mapper, set);
    if (window == bank.address) continue;
    bank.address = window;
    bank.placed = "where its own calls, jumps and vectors land";
    moved = true;
  }
  if (moved) mark_shared_windows(banks);
}
