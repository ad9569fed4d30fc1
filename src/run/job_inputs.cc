/*
 * Turns a request and its ROM into the job's inputs: the file's memory map, the PRG load address
 * and entry point, the code/data log and the users' names. read_load_address rewrites START,
 * FINISH and ORG on the request and may add an entry point, so its changes reach map_image and
 * load_log only if it runs before them. load_log sizes the log it accepts from the PRG and CHR
 * segments of the map. load_names merges label files with hinted symbols and places them per
 * listed segment, then reports unplaced lines per file.
 */
#include "run/job_inputs.h"

#include <string>

#include "base/text.h"
#include "image/code_data_log.h"
#include "image/nes.h"
#include "listing/symbols.h"

using platform::naming;
using platform::Problem;

// The map of the file: one range, or with NES every part of an iNES file.
bool map_image(platform::Host& host, const Request& request,
               const Image& image, MemoryMap* map, int* mapper,
               Problem* problem) {
  // Without NES the map is the single range START to FINISH at ORG, and WINDOW has no banks to
  // place.
  if (!request.nes) {
    if (!request.windows.empty()) {
      host.explain("WINDOW places the PRG banks of NES files; ignored");
    }
    *map = map_range(request.start, request.finish, request.org);
    // A load-address file listed whole gives its address back too.
    if (request.prg && request.start == kLoadAddressSize) {
      // Inserted at the front so the segments stay in file order, ahead of the range that starts
      // at byte 2.
      Segment address;
      address.size = kLoadAddressSize;
      address.content = Segment::LoadAddress;
      map->segments.insert(map->segments.begin(), address);
    }
    return true;
  }
  NesHeader header;
  // The problem is filled in by read_nes_header; this is the only way map_image fails.
  if (!read_nes_header(image.view(), image.path, &header, problem)) {
    return false;
  }
  if (header.archaic) {
    host.explain(naming("the header of", image.path)
                     .append(" holds other bytes in 7 to 15 (an old tool's "
                             "signature); its mapper is read from byte 6 "
                             "alone, as emulators do")
                     .c_str());
  }
  // map_nes clears `known` when it falls back to the plain 16 KiB bank layout.
  bool known = true;
  *map = map_nes(header, image.view(), &known);
  *mapper = static_cast<int>(header.mapper);
  if (!known) {
    host.explain(format_text("mapper %u is not known; its PRG is listed as "
                             "16 KiB banks, the last at $C000",
                             header.mapper)
                     .c_str());
  }
  if (request.range_given) {
    host.explain("START, FINISH and ORG are ignored with NES");
  }
  // A window that cannot be placed is only explained; the windows after it are still applied.
  for (const Request::Window& window : request.windows) {
    std::string why;
    if (!place_bank(window.bank, window.address, map, &why)) {
      host.explain(format_text("WINDOW %X:%X: %s; ignored", window.bank,
                               window.address, why.c_str())
                       .c_str());
    }
  }
  return true;
}

namespace {

// Where a BASIC stub's "SYS 2061" starts the program: the first line's SYS
// token ($9E) and the number after it; 0 where there is none.
uint32_t sys_target(const uint8_t* bytes, uint32_t size) {
  // Past the address, the next line's link and the line number.
  const uint32_t kFirstToken = kLoadAddressSize + 4;
  // Scans the first BASIC line up to its 0 terminator. For example, after the 6 bytes of address,
  // link and line number, the bytes 9E 20 32 30 36 31 give 2061.
  for (uint32_t at = kFirstToken; at < size && bytes[at] != 0; ++at) {
    if (bytes[at] != 0x9E) continue;
    ++at;
    while (at < size && (bytes[at] == ' ' || bytes[at] == '(')) ++at;
    uint32_t number = 0;
    for (; at < size && bytes[at] >= '0' && bytes[at] <= '9'; ++at) {
      number = number * 10 + (bytes[at] - '0');
      // Checked after every digit, so the number cannot overflow and any value above $FFFF gives
      // 0, making the caller use the load address.
      if (number > 0xFFFF) return 0;
    }
    return number;
  }
  return 0;
}

}  // namespace

bool read_load_address(platform::Host& host, const Image& image,
                       Request* request, Problem* problem) {
  // A 2-byte file holds only its address and nothing to list.
  if (image.size <= kLoadAddressSize) {
    problem->what = naming("cannot list", image.path);
    problem->reason = format_text(
        "a load-address file (PRG) holds its address in 2 bytes, then at "
        "least one more; this one holds %u",
        image.size).c_str();
    problem->path = image.path;
    return false;
  }
  // Clearing `prg` keeps map_image from adding a load-address segment to an NES map.
  if (request->nes) {
    host.explain("PRG is ignored with NES");
    request->prg = false;
    return true;
  }
  if (request->org != 0) {
    host.explain("ORG is ignored with PRG: the file's first two bytes give "
                 "the address");
  }
  const uint8_t* bytes = image.view().bytes;
  // The address is stored low byte first.
  uint32_t load = bytes[0] | bytes[1] << 8;
  // START and FINISH narrow it; left out, the rest of the file.
  if (request->start < kLoadAddressSize) request->start = kLoadAddressSize;
  if (request->finish == 0) request->finish = image.size;
  request->org = load + request->start - kLoadAddressSize;
  // Traced without an entry point: where the BASIC stub's SYS goes, or
  // else the load address.
  if (request->trace && request->entries.empty() &&
      request->bank_entries.empty()) {
    // Added only when no entry of either kind was given.
    uint32_t sys = sys_target(bytes, image.size);
    request->entries.push_back(sys != 0 ? sys : load);
  }
  return true;
}

// PRG is the banks with NES, else the file from START.
bool load_log(platform::Host& host, const Request& request, const Image& image,
              const MemoryMap& map, PrgLog* log, Inputs* inputs,
              Problem* problem) {
  if (request.log_path.empty()) return true;
  // Without NES, `first` and `prg` are overwritten below. With NES, `prg` spans from the first PRG
  // segment's offset to the end of the last, and `chr` is the size of the last CHR segment.
  uint32_t first = 0, prg = 0, chr = 0;
  for (const Segment& segment : map.segments) {
    if (segment.content == Segment::PrgBank ||
        segment.content == Segment::PrgRest) {
      if (prg == 0) first = segment.offset;
      prg = segment.offset + segment.size - first;
    }
    if (segment.content == Segment::Chr) chr = segment.size;
  }
  if (!request.nes) {
    first = request.start;
    // A START at or past the end of the file leaves no PRG.
    prg = request.start < image.size ? image.size - request.start : 0;
  }
  // A log is exactly its ROM's size: a larger file is not read.
  const uint64_t fceux = uint64_t{prg} + chr, mesen = fceux + kMesenLogHeader;
  Image file;
  if (!load_image(host, request.log_path.c_str(), &file, problem, mesen)) {
    problem->what = naming(file.too_large ? "cannot use the code/data log"
                                          : "cannot read the code/data log",
                           request.log_path);
    if (file.too_large) {
      problem->reason = "it holds more than " + platform::grouped(mesen) +
                        " bytes, but a FCEUX log of this ROM holds " +
                        platform::grouped(fceux) + " and a Mesen CDLv2 log " +
                        platform::grouped(mesen);
    }
    return false;
  }
  inputs->add(file, "code/data log");
  // The view covers PRG followed by CHR, starting at `first`.
  ByteView rom{image.bytes.get() + first, prg + chr};
  if (!read_code_data_log(file.view(), request.log_path, prg, chr, rom,
                          &log->log, problem)) {
    return false;
  }
  // A log whose CRC differs is only a warning; it is still used.
  if (!log->log.crc_matches) {
    host.explain((naming("the code/data log", request.log_path) +
                  " was made of another ROM (its CRC32 differs); it is used "
                  "all the same")
                     .c_str());
  }
  log->first = first;
  log->present = true;
  return true;
}

namespace {

// Every label file's symbols, in the order given. Files larger than any
// label file are refused before they are read.
bool read_label_files(platform::Host& host, const Request& request,
                      std::vector<Symbol>* symbols, Inputs* inputs,
                      Problem* problem) {
  for (size_t index = 0; index < request.symbol_paths.size(); ++index) {
    const std::string& path = request.symbol_paths[index];
    Image file;
    // Each file is limited to kLargestLabelFile bytes before it is parsed.
    if (!load_image(host, path.c_str(), &file, problem, kLargestLabelFile)) {
      problem->what = naming("cannot read the label file", path);
      return false;
    }
    inputs->add(file, "label file");
    // Symbols are tagged with their file's index, which warn_nowhere uses to count unplaced lines
    // per file.
    size_t first = symbols->size();
    if (!read_symbols(file.view(), path, symbols, problem)) return false;
    for (size_t i = first; i < symbols->size(); ++i) {
      (*symbols)[i].file = static_cast<int>(index);
    }
  }
  return true;
}

// Lines of a label file that name no place are counted, once per file.
void warn_nowhere(platform::Host& host, const Request& request,
                  const UserNames& names) {
  // Builds one message per file. `first` is the line of that file's first entry in names.nowhere
  // order.
  for (size_t file = 0; file < request.symbol_paths.size(); ++file) {
    int count = 0, first = 0;
    for (const auto& where : names.nowhere) {
      if (where.first != static_cast<int>(file)) continue;
      if (count++ == 0) first = where.second;
    }
    if (count == 0) continue;
    host.explain((naming("the label file", request.symbol_paths[file]) +
                  format_text(" has %d line%s that name%s no place in this "
                              "ROM (the first is line %d); ignored",
                              count, count == 1 ? "" : "s",
                              count == 1 ? "s" : "", first)
                      .c_str())
                     .c_str());
  }
}

}  // namespace

bool load_names(platform::Host& host, const Request& request,
                const Image& image, const std::vector<Listed>& listed,
                int mapper, const std::vector<Symbol>& hinted,
                UserNames* names, Inputs* inputs, Problem* problem) {
  std::vector<Symbol> symbols;
  if (!read_label_files(host, request, &symbols, inputs, problem)) {
    return false;
  }
  // Hinted symbols follow those of every label file.
  symbols.insert(symbols.end(), hinted.begin(), hinted.end());
  std::vector<NamedSegment> segments;
  // With NES this becomes the offset of the first listed PRG bank, or 0 if none is listed;
  // otherwise it is START.
  uint32_t prg_first = request.nes ? 0 : request.start;
  bool first_bank = true;
  for (const Listed& part : listed) {
    segments.push_back(NamedSegment{part.segment, part.analysis.get()});
    if (part.segment.content == Segment::PrgBank && first_bank) {
      prg_first = part.segment.offset;
      first_bank = false;
    }
  }
  place_user_names(symbols, segments, prg_first, image.size, request.nes,
                   mapper, names);
  // Unplaced lines only produce warnings, so loading names fails only when a label file cannot be
  // read.
  warn_nowhere(host, request, *names);
  return true;
}

