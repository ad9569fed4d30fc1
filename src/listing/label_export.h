// The labels of a listing as the emulators' label files: a Mesen .mlb
// (PRG labels by PRG offset, RAM names as R:) and FCEUX .nl files named
// after the ROM file, one per 16 KiB page of PRG with CPU addresses
// ("game.nes.3.nl") and one for RAM ("game.nes.ram.nl"). SYMBOLS reads
// them back.
#ifndef QUARNEL_LISTING_LABEL_EXPORT_H_
#define QUARNEL_LISTING_LABEL_EXPORT_H_

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "analysis/analysis.h"
#include "listing/names.h"

struct ExportedFile {
  std::string path;
  std::string text;  // lines end in CR LF
};

struct ExportedBank {
  const Analysis* analysis;  // a listed PRG bank
  const Names* names;        // users' names there, or null
  int bank;                  // as its labels carry it, or -1
};

// The files for `banks` (in file order; PRG starts at file offset
// `prg_first`) and the users' RAM names `ram`: "<base>.mlb",
// "<fceux_base>.<page>.nl" and "<fceux_base>.ram.nl", where `fceux_base`
// is the ROM's file name in the folder the files go to. A label's name is
// the one its line shows (the user's, else the first generated one, else
// a vector's), with the user's comment.
std::vector<ExportedFile> export_labels(
    const std::vector<ExportedBank>& banks, uint32_t prg_first,
    const std::unordered_map<uint32_t, std::string>& ram,
    const std::string& base, const std::string& fceux_base);

// `files` less the empty FCEUX files that `exists` (a path) finds no old
// file for: a page with no label gets no new file, but an old one is
// emptied, so that no stale label is left.
template <typename Exists>
void drop_empty_new_files(std::vector<ExportedFile>* files, Exists exists) {
  std::vector<ExportedFile> kept;
  for (ExportedFile& file : *files) {
    bool fceux = file.path.size() > 3 &&
                 file.path.compare(file.path.size() - 3, 3, ".nl") == 0;
    if (!fceux || !file.text.empty() || exists(file.path)) {
      kept.push_back(std::move(file));
    }
  }
  files->swap(kept);
}

#endif  // QUARNEL_LISTING_LABEL_EXPORT_H_
