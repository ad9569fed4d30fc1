#include "listing/label_export.h"

#include <algorithm>
#include <cstdio>

#include "image/nes_memory.h"
#include "listing/address_names.h"
#include "listing/fceux_pages.h"

namespace {

std::string hex(uint32_t value, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*X", digits, value);
  return text;
}

const std::string* comment_at(const Names* names, uint32_t position) {
  const Names::Entry* user = names != nullptr ? names->at(position) : nullptr;
  return user != nullptr && !user->comment.empty() ? &user->comment : nullptr;
}

// The name a line exports: the one its line shows, else the vector's
// name it carries (RESET, NMI, IRQ).
std::string exported_name(const ExportedBank& bank, uint32_t position) {
  std::string name = line_name(*bank.analysis, bank.names, position, bank.bank);
  if (!name.empty() || bank.bank >= 0) return name;
  uint32_t address = bank.analysis->segment().address + position;
  for (const NamedLabel& named : bank.analysis->named_labels()) {
    if (named.address == address) return named.name;
  }
  return name;
}

// One bank's labels: "P:offset:name[:comment]" lines for Mesen, and
// "$address#name#comment" lines for FCEUX in the file of each label's page
// (its first byte at `shown`), added to `pages`.
void export_bank(const ExportedBank& bank, uint32_t prg_first,
                 uint32_t shown, const std::string& fceux_base,
                 std::string* mesen, std::vector<ExportedFile>* pages) {
  const Analysis& analysis = *bank.analysis;
  const Segment& segment = analysis.segment();
  for (uint32_t position = 0; position < analysis.span(); ++position) {
    uint32_t offset = segment.offset + position - prg_first;
    if (position == 0 || offset % kFceuxPage == 0) {
      std::string path =
          fceux_base + "." + hex(offset / kFceuxPage, 1) + ".nl";
      if (pages->empty() || pages->back().path != path) {
        pages->push_back(ExportedFile{path, std::string()});
      }
    }
    std::string name = exported_name(bank, position);
    if (name.empty()) continue;
    const std::string* comment = comment_at(bank.names, position);
    *mesen += "P:" + hex(offset, 4) + ":" + name;
    if (comment != nullptr) *mesen += ":" + *comment;
    *mesen += "\r\n";
    pages->back().text += "$" + hex(shown + position, 4) + "#" + name + "#" +
                          (comment != nullptr ? *comment : std::string()) +
                          "\r\n";
  }
}

}  // namespace

std::vector<ExportedFile> export_labels(
    const std::vector<ExportedBank>& banks, uint32_t prg_first,
    const std::unordered_map<uint32_t, std::string>& ram,
    const std::string& base, const std::string& fceux_base) {
  std::vector<ExportedFile> files;
  ExportedFile mesen{base + ".mlb", std::string()};
  const Segment* previous = nullptr;
  for (const ExportedBank& bank : banks) {
    const Segment& segment = bank.analysis->segment();
    export_bank(bank, prg_first, fceux_address(segment, previous, prg_first),
                fceux_base, &mesen.text, &files);
    previous = &segment;
  }
  // RAM in address order, so that the files do not depend on a hash.
  std::vector<std::pair<uint32_t, std::string>> names(ram.begin(), ram.end());
  std::sort(names.begin(), names.end());
  ExportedFile fceux_ram{fceux_base + ".ram.nl", std::string()};
  for (const auto& name : names) {
    if (!in_nes_ram(name.first) && !in_work_ram(name.first)) {
      continue;  // registers and the ROM's window: not RAM
    }
    mesen.text += (in_nes_ram(name.first) ? "R:" + hex(name.first, 4)
                                          : "S:" + hex(name.first - kWorkRam, 4)) +
                  ":" + name.second + "\r\n";
    fceux_ram.text += "$" + hex(name.first, 4) + "#" + name.second + "#\r\n";
  }
  files.insert(files.begin(), mesen);
  files.push_back(fceux_ram);
  return files;
}
