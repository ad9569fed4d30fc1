// Reading an iNES file for the test tools that run it on the board.
#ifndef QUARNEL_TESTS_REAL_CARTRIDGE_FILE_H_
#define QUARNEL_TESTS_REAL_CARTRIDGE_FILE_H_

#include <cstdio>
#include <vector>

#include "image/byte_view.h"
#include "image/nes.h"

// The file at `path` whole, its header, and its PRG; false after saying
// why on standard error.
inline bool read_cartridge(const char* path, std::vector<uint8_t>* rom,
                           NesHeader* header, ByteView* prg) {
  FILE* file = std::fopen(path, "rb");
  if (file == nullptr) {
    std::perror(path);
    return false;
  }
  for (int c; (c = std::fgetc(file)) != EOF;) {
    rom->push_back(static_cast<uint8_t>(c));
  }
  std::fclose(file);
  platform::Problem problem;
  ByteView image{rom->data(), static_cast<uint32_t>(rom->size())};
  if (!read_nes_header(image, path, header, &problem)) {
    std::fprintf(stderr, "%s: %s\n", problem.what.c_str(),
                 problem.reason.c_str());
    return false;
  }
  uint32_t first = header->trainer ? 16 + 512 : 16;
  *prg = ByteView{rom->data() + first, static_cast<uint32_t>(header->prg_size)};
  return true;
}

#endif  // QUARNEL_TESTS_REAL_CARTRIDGE_FILE_H_
