/*
 * Uses what a board run recorded to move PRG banks to the CPU window their code ran in, and to
 * merge the run's per-byte code and data marks into a log.
 */
#include "analysis/run_evidence.h"

#include "image/code_data_log.h"

namespace {

// The CPU address of the bank's first byte under which most of its
// executed instructions ran; `current` when none ran or on a tie.
uint32_t window_of(const BoardRun& run, uint32_t first, uint32_t size,
                   uint32_t current) {
  uint64_t votes[8] = {};  // per 8 KiB window of its first byte
  for (uint32_t position = 0; position < size; ++position) {
    uint8_t ran_in = run.window[first + position];
    for (uint32_t window = 0; ran_in != 0 && window < 8; ++window) {
      if (!(ran_in & 1u << window)) continue;
      // This is the bank start that the byte's window implies. For a 16 KiB bank, a byte at
      // position $2100 that ran in window 7 ($E000) gives $E000 - $2000 = $C000. A start that
      // underflows, or that would put the bank past $FFFF, gets no vote.
      uint32_t start = (window << 13) - (position & ~0x1FFFu);
      if (start < 0x10000 && start + size <= 0x10000) ++votes[start >> 13];
    }
  }
  uint32_t best = current;
  // The current window's own votes are the bar, so another window needs strictly more to win. A
  // current address past $FFFF has a bar of 0.
  uint64_t most = current < 0x10000 ? votes[current >> 13] : 0;
  for (uint32_t window = 0; window < 8; ++window) {
    if (votes[window] > most) {
      most = votes[window];
      best = window << 13;
    }
  }
  return best;
}

}  // namespace

void place_banks_by_run(const BoardRun& run, uint32_t prg_first,
                        std::vector<Listed>* listed) {
  std::vector<Segment*> banks;
  for (Listed& part : *listed) {
    Segment& segment = part.segment;
    if (segment.content != Segment::PrgBank) continue;
    banks.push_back(&segment);
    // Banks placed by hand, or reaching past what the run recorded, keep their address.
    if (segment.by_hand || uint64_t{segment.offset} - prg_first +
                                   segment.size > run.seen.size()) {
      continue;
    }
    uint32_t window = window_of(run, segment.offset - prg_first,
                                segment.size, segment.address);
    if (window == segment.address) continue;
    segment.address = window;
    segment.placed = "where the program runs it";
  }
  mark_shared_windows(banks);
}

PrgLog log_with_run(const PrgLog& log, const BoardRun& run,
                    uint32_t prg_first) {
  PrgLog merged;
  merged.present = true;
  merged.first = prg_first;
  merged.log.format = log.present ? log.log.format : "run";
  merged.log.prg = run.seen;
  if (!log.present) return merged;
  for (size_t i = 0; i < merged.log.prg.size(); ++i) {
    uint64_t at = uint64_t{prg_first} + i;
    if (at >= log.first && at - log.first < log.log.prg.size()) {
      // Where both cover a byte the marks are ORed, so anything either saw stays.
      merged.log.prg[i] |= log.log.prg[at - log.first];
    }
  }
  return merged;
}
