// The NES boards whose PRG bank switching is known, in one table: how a
// listing lays out their banks, what the CPU sees at power-on, and which
// bank each write to a bank register selects. The header reader, the
// register model (image/board_registers.h) and the placement of banks
// read it.
#ifndef QUARNEL_IMAGE_BOARDS_H_
#define QUARNEL_IMAGE_BOARDS_H_

#include <cstdint>
#include <vector>

// How a board's registers work: latches the table describes in full, or
// a protocol of its own that the register model codes.
enum class BoardKind : uint8_t { Latches, Mmc1, Mmc3, Fme7, Mmc5 };

// A bank shown from power-on until a write moves it: bank `index` in
// units of `size` (below 0: counted from the end, -1 the last).
struct PowerOnBank {
  uint16_t window;
  uint32_t size;
  int index;
};

// A bank-select latch: a write to an address in [first, last] whose bits
// under `match_mask` equal `match` shows bank (value >> shift) & mask, in
// units of `size`, at `window`.
struct BankLatch {
  uint16_t first, last;
  uint16_t match_mask, match;
  uint16_t window;
  uint32_t size;
  uint8_t shift, mask;
};

// A bank register by its customary name, for the listing's operands.
struct BoardRegister {
  uint16_t address;
  const char* name;
};

struct Board {
  uint32_t mapper;
  const char* name;
  BoardKind kind;
  // The listing: banks of `bank_size`, the last `fixed` of them at the top
  // of $8000-$FFFF and the others at `switched_at`; with `fixed_first`
  // the first bank stays at $8000 instead.
  uint32_t bank_size;
  uint32_t fixed;
  uint16_t switched_at;
  bool fixed_first;
  std::vector<PowerOnBank> power_on;
  std::vector<BankLatch> latches;
  std::vector<BoardRegister> registers = {};  // written where the ROM is
  // Without bank switching: a PRG up to this size shows whole, ending at
  // $FFFF (48 KiB from $4000); 0 for a board that switches banks.
  uint32_t whole_up_to = 0;
};

// The board of `mapper`, or null where none is known.
const Board* find_board(uint32_t mapper);

// Whether every store into $8000-$FFFF on `board` reaches the same latch
// (or none), whatever its address: a discrete board, whose ROM answers
// such a store as well (bus conflicts).
bool latch_takes_any_address(const Board& board);

// The latch a write of `address` goes to on `board`, or null.
const BankLatch* latch_at(const Board& board, uint16_t address);

// The windows, lowest first, at which `board` can show a listing bank of
// its `bank_size`: every bank-sized step of what its registers switch.
std::vector<uint32_t> switched_windows(const Board& board);

#endif  // QUARNEL_IMAGE_BOARDS_H_
