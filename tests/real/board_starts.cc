// Prints the PRG offset of every instruction start an iNES file's program
// executes when NES TRACE's board runs it for FRAMES frames' budget, one
// hexadecimal offset a line, after a line "prg SIZE".
//   board_starts ROM FRAMES
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "analysis/board_run.h"
#include "image/code_data_log.h"
#include "image/nes.h"
#include "cartridge_file.h"


int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: board_starts ROM FRAMES\n");
    return 2;
  }
  std::vector<uint8_t> rom;
  NesHeader header;
  ByteView prg;
  if (!read_cartridge(argv[1], &rom, &header, &prg)) return 1;
  uint64_t budget = std::strtoull(argv[2], nullptr, 10) * kStepsPerFrame;
  BoardRun run = run_board(prg, header.mapper, budget);
  if (!run.ran) return 1;
  std::printf("prg %zX\n", run.seen.size());
  for (size_t offset = 0; offset < run.seen.size(); ++offset) {
    if (run.seen[offset] & kLoggedEntry) std::printf("%zX\n", offset);
  }
  return 0;
}
