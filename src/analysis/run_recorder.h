// What a run of a whole program records, kept so that what it did since
// its last jump through memory can be taken back when it goes astray.
#ifndef QUARNEL_ANALYSIS_RUN_RECORDER_H_
#define QUARNEL_ANALYSIS_RUN_RECORDER_H_

#include <cstdint>
#include <vector>

#include "analysis/board_run.h"

// What one run records, with what it changed since its last jump through
// memory kept aside, to be taken back if the run goes astray.
class Recorder {
 public:
  explicit Recorder(BoardRun* run) : run_(run) {}

  // `windows`: a bit per 8 KiB CPU window the instruction started in.
  void mark(int64_t offset, uint8_t bits, uint8_t windows) {
    uint8_t& seen = run_->seen[offset];
    uint8_t& ran_in = run_->window[offset];
    if ((seen & bits) == bits && (ran_in & windows) == windows) return;
    journal_.push_back(Change{offset, seen, ran_in});
    seen |= bits;
    ran_in |= windows;
  }
  void unofficial(uint16_t address) {
    if (!pending_unofficial_) pending_at_ = address;
    pending_unofficial_ = true;
  }
  // The run got here by a jump through memory: what came before stands.
  void commit() {
    journal_.clear();
    if (pending_unofficial_ && !run_->unofficial) {
      run_->unofficial = true;
      run_->unofficial_at = pending_at_;
    }
    pending_unofficial_ = false;
  }
  void take_back() {
    for (auto change = journal_.rbegin(); change != journal_.rend();
         ++change) {
      run_->seen[change->offset] = change->seen;
      run_->window[change->offset] = change->window;
    }
    journal_.clear();
    pending_unofficial_ = false;
  }

 private:
  struct Change {
    int64_t offset;
    uint8_t seen;
    uint8_t window;
  };
  BoardRun* run_;
  std::vector<Change> journal_;
  bool pending_unofficial_ = false;
  uint16_t pending_at_ = 0;
};

#endif  // QUARNEL_ANALYSIS_RUN_RECORDER_H_
