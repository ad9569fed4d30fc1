// Prints every write an iNES file's program makes to the hardware's
// registers (PPU, APU, controllers, mapper) when Quarnel's NES board runs
// it: "2000 80" per line. Two programs that print the same behave the same
// to the machine. NOPs take no time, so that a program with NOPs put in
// runs in step with its original. With --reads it prints after them the PRG offsets the
// program read as data ("read 1A2B"), to find the data an edit moved.
//   hardware_writes ROM [INSTRUCTIONS] [--reads]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "analysis/board_run.h"
#include "image/boards.h"
#include "image/code_data_log.h"
#include "image/nes.h"
#include "cartridge_file.h"

namespace {

class Printer : public RegisterWrites {
 public:
  // On a board whose latch takes any address of ROM, which one a store
  // hits does not matter (only the value, which the ROM's byte there
  // must match): such stores print as $8000.
  explicit Printer(bool any_address) : any_address_(any_address) {}
  void write(uint16_t address, uint8_t value) override {
    if (any_address_ && address >= 0x8000) address = 0x8000;
    std::printf("%04X %02X\n", address, value);
  }

 private:
  bool any_address_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: hardware_writes ROM [INSTRUCTIONS]\n");
    return 2;
  }
  std::vector<uint8_t> rom;
  NesHeader header;
  ByteView prg;
  if (!read_cartridge(argv[1], &rom, &header, &prg)) return 1;
  const Board* board = find_board(header.mapper);
  Printer printer(board != nullptr && latch_takes_any_address(*board));
  uint64_t budget = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 200000;
  BoardRun run =
      run_board(prg, header.mapper, budget, &printer, /*free_nops=*/true);
  if (argc > 3 && std::strcmp(argv[3], "--reads") == 0) {
    for (size_t offset = 0; offset < run.seen.size(); ++offset) {
      if (run.seen[offset] & kLoggedData) std::printf("read %zX\n", offset);
    }
  }
  return run.ran ? 0 : 1;
}
