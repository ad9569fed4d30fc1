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

namespace {

bool read_file(const char* path, std::vector<uint8_t>* bytes) {
  FILE* file = std::fopen(path, "rb");
  if (file == nullptr) return false;
  for (int c; (c = std::fgetc(file)) != EOF;) {
    bytes->push_back(static_cast<uint8_t>(c));
  }
  std::fclose(file);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: board_starts ROM FRAMES\n");
    return 2;
  }
  std::vector<uint8_t> rom;
  if (!read_file(argv[1], &rom)) {
    std::perror(argv[1]);
    return 1;
  }
  NesHeader header;
  platform::Problem problem;
  ByteView image{rom.data(), static_cast<uint32_t>(rom.size())};
  if (!read_nes_header(image, argv[1], &header, &problem)) {
    std::fprintf(stderr, "%s: %s\n", problem.what.c_str(),
                 problem.reason.c_str());
    return 1;
  }
  uint32_t first = header.trainer ? 16 + 512 : 16;
  uint64_t budget = std::strtoull(argv[2], nullptr, 10) * kStepsPerFrame;
  BoardRun run = run_board(
      ByteView{rom.data() + first, static_cast<uint32_t>(header.prg_size)},
      header.mapper, budget);
  if (!run.ran) return 1;
  std::printf("prg %zX\n", run.seen.size());
  for (size_t offset = 0; offset < run.seen.size(); ++offset) {
    if (run.seen[offset] & kLoggedEntry) std::printf("%zX\n", offset);
  }
  return 0;
}
