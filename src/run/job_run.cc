#include "run/job_run.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <new>
#include <unordered_map>
#include <utility>
#include <string>
#include <vector>

#include "analysis/cartridge.h"
#include "base/output.h"
#include "base/text.h"
#include "image/code_data_log.h"
#include "image/image.h"
#include "image/memory_map.h"
#include "image/names.h"
#include "image/nes.h"
#include "listing/symbols.h"
#include "listing/user_names.h"
#include "listing/code_listing.h"
#include "listing/data_listing.h"
#include "listing/equates.h"
#include "listing/label_export.h"

namespace {

using platform::naming;
using platform::Problem;

bool fail(Problem* problem, const std::string& what) {
  *problem = Problem();
  problem->what = what;
  return false;
}

std::string output_path(const Request& request, const Image& image) {
  return request.destination == Destination::Default
             ? default_listing_path(image.path.c_str())
             : request.output_path;
}

// The job's input files: no output may replace or append to one.
struct Inputs {
  platform::OutputGuard guard;
  std::vector<std::string> roles;  // "ROM image", "label file", ...
  std::vector<std::string> paths;
  Problem unknown;  // why an input's identity could not be had
  bool all_known = true;

  void add(const Image& file, const char* role) {
    if (!file.identity_known) {
      all_known = false;
      unknown = file.identity_problem;
      return;
    }
    guard.inputs.push_back(file.identity);
    roles.push_back(role);
    paths.push_back(file.path);
  }
};

bool cannot_tell(const Inputs& inputs, const std::string& path,
                 Problem* problem) {
  problem->what = naming("cannot tell whether", path) +
                  (inputs.paths.size() > 1 ? " is one of the job's inputs"
                                           : " is the ROM image");
  problem->aftermath.clear();
  if (problem->error == 0 && problem->reason.empty()) problem->error = EIO;
  return false;
}

// Why the output may not be opened: it is an input, or cannot be told.
bool refuse(const Request& request, const Inputs& inputs,
            const std::string& path, const char* what, Problem* problem) {
  int clash = inputs.guard.clash;
  if (clash < 0) return cannot_tell(inputs, path, problem);
  if (clash == 0 && request.destination == Destination::Default) {
    return fail(problem, naming("the listing", path) +
                             " would replace the ROM image; name it with OUT");
  }
  return fail(problem, naming((std::string(what) + " would write over the " +
                               inputs.roles[clash])
                                  .c_str(),
                              inputs.paths[clash]) +
                           "; choose another " + request.output_keyword());
}

// `what` the output is, for messages: "the listing", "a label file".
std::unique_ptr<Output> open_output(platform::Host& host,
                                    const Request& request,
                                    const std::string& path, Inputs* inputs,
                                    Problem* problem,
                                    const char* what = "the listing") {
  if (!inputs->all_known) {
    *problem = inputs->unknown;
    cannot_tell(*inputs, path, problem);
    return nullptr;
  }
  *problem = Problem();
  bool append = request.destination == Destination::Append;
  // The buffer first: nothing that needs memory comes after the opening.
  std::unique_ptr<char[]> buffer = Output::make_buffer();
  std::unique_ptr<platform::OutputFile> file =
      host.open_output(path.c_str(), append, &inputs->guard, problem);
  if (file != nullptr) {
    return std::unique_ptr<Output>(
        new Output(std::move(file), std::move(buffer)));
  }
  if (inputs->guard.clash >= 0 || inputs->guard.unknown) {
    refuse(request, *inputs, path, what, problem);
    return nullptr;
  }
  if (problem->what.empty()) {
    problem->what = append ? naming("cannot open", path) + " for appending"
                           : naming("cannot create", path);
  }
  if (problem->error == 0 && problem->reason.empty()) problem->error = EIO;
  return nullptr;
}

// ca65 places code at 24-bit addresses: every listed byte must have one.
bool fits_ca65(const Segment& segment, uint32_t image_size) {
  return uint64_t{segment.address} + segment.bytes_in(image_size) <=
             uint64_t{kLastCa65Address} + 1 &&
         segment.address <= kLastCa65Address;
}

// A range that lists nothing is most often a FINISH left out.
void warn_if_empty(platform::Host& host, const Request& request) {
  if (request.nes || !request.lists_anything() ||
      request.start < request.finish) {
    return;
  }
  host.explain(format_text("the range is empty (START %X, FINISH %X); give "
                           "FINISH, e.g. FINISH 4010",
                           request.start, request.finish)
                   .c_str());
}

// Runs `stage`; when memory runs out there, fails with `what`.
template <typename Stage>
bool within_memory(const char* what, Problem* problem, Stage stage) {
  try {
    return stage();
  } catch (const std::bad_alloc&) {
    return fail(problem, what);
  }
}

// The map of the file: one range, or with NES every part of an iNES file.
bool map_image(platform::Host& host, const Request& request,
               const Image& image, MemoryMap* map, int* mapper,
               Problem* problem) {
  if (!request.nes) {
    if (!request.windows.empty()) {
      host.explain("WINDOW places the PRG banks of NES files; ignored");
    }
    *map = map_range(request.start, request.finish, request.org);
    return true;
  }
  NesHeader header;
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

// PRG is the banks with NES, else the file from START.
bool load_log(platform::Host& host, const Request& request, const Image& image,
              const MemoryMap& map, PrgLog* log, Inputs* inputs,
              Problem* problem) {
  if (request.log_path.empty()) return true;
  uint32_t first = 0, prg = 0, chr = 0;
  for (const Segment& segment : map.segments) {
    if (segment.content == Segment::PrgBank) {
      if (prg == 0) first = segment.offset;
      prg = segment.offset + segment.size - first;
    }
    if (segment.content == Segment::Chr) chr = segment.size;
  }
  if (!request.nes) {
    first = request.start;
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
  ByteView rom{image.bytes.get() + first, prg + chr};
  if (!read_code_data_log(file.view(), request.log_path, prg, chr, rom,
                          &log->log, problem)) {
    return false;
  }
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

// Every label file's symbols, in the order given. Files larger than any
// label file are refused before they are read.
bool read_label_files(platform::Host& host, const Request& request,
                      std::vector<Symbol>* symbols, Inputs* inputs,
                      Problem* problem) {
  for (size_t index = 0; index < request.symbol_paths.size(); ++index) {
    const std::string& path = request.symbol_paths[index];
    Image file;
    if (!load_image(host, path.c_str(), &file, problem, kLargestLabelFile)) {
      problem->what = naming("cannot read the label file", path);
      return false;
    }
    inputs->add(file, "label file");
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

bool load_names(platform::Host& host, const Request& request,
                const Image& image, const std::vector<Listed>& listed,
                int mapper,
                UserNames* names, Inputs* inputs, Problem* problem) {
  std::vector<Symbol> symbols;
  if (!read_label_files(host, request, &symbols, inputs, problem)) {
    return false;
  }
  std::vector<NamedSegment> segments;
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
  warn_nowhere(host, request, *names);
  return true;
}

// Whether a listed code segment holds `address` (for a switched window,
// any of its banks).
bool listed_at(const std::vector<Listed>& listed, uint32_t address,
               uint32_t image_size) {
  for (const Listed& part : listed) {
    if (holds_code(part.segment) &&
        address - part.segment.address < part.segment.bytes_in(image_size)) {
      return true;
    }
  }
  return false;
}

// An entry point or a vector that no listed bank holds is traced nowhere:
// most often a bank listed at the wrong window, or a wrong ORG.
void warn_unplaced(platform::Host& host, const Request& request,
                   const Image& image, const std::vector<Listed>& listed) {
  if (!request.trace || !request.lists_code() || request.data) return;
  for (uint32_t entry : request.entries) {
    if (listed_at(listed, entry, image.size)) continue;
    host.explain(
        format_text("ENTRY %X lies in no listed bank; it is not traced", entry)
            .c_str());
  }
  static const struct {
    uint32_t address;
    const char* name;
  } kVectors[] = {{0xFFFA, "NMI"}, {0xFFFC, "reset"}};
  for (const Listed& part : listed) {
    const Segment& segment = part.segment;
    if (!request.nes || part.segment.content != Segment::PrgBank ||
        segment.switched) {
      continue;
    }
    for (const auto& vector : kVectors) {
      uint32_t at = vector.address - segment.address;
      if (at + 1 >= segment.bytes_in(image.size)) continue;
      const uint8_t* word = image.bytes.get() + segment.offset + at;
      uint32_t target = word[0] | word[1] << 8;
      if (target < 0x8000 || listed_at(listed, target, image.size)) continue;
      host.explain(format_text("the %s vector points at $%04X, which no "
                               "listed bank holds",
                               vector.name, target)
                       .c_str());
    }
  }
}

// Instructions the program runs on an NES board before it is traced:
// 75 frames that never wait, many more where the program waits for the
// NMI; about 20 ms, so that tracing a 512 KiB ROM costs less than twice
// its plain listing.
const uint64_t kRunSteps = 600000;

bool analyse(platform::Host& host, const Request& request,
             const Image& image, const PrgLog& log, int mapper,
             std::vector<Listed>* listed, Problem* problem) {
  CartridgeOptions options;
  options.code = request.lists_code();
  options.trace = request.trace;
  options.labels = request.labels;
  options.banks = request.nes;
  options.mapper = mapper;
  options.set = request.instruction_set();
  options.entries = request.entries;
  options.run_budget = request.nes ? kRunSteps : 0;
  options.name_addresses = request.ca65;
  CartridgeReport report;
  if (!within_memory(
          "not enough memory for the analysis of this range", problem, [&] {
            analyse_cartridge(image.view(), options, log, listed, &report);
            return true;
          })) {
    return false;
  }
  if (report.unofficial != CartridgeReport::NoUnofficial) {
    host.explain(format_text("the %s shows unofficial opcodes run (the first "
                             "at $%04X); they are decoded as with R6502X",
                             report.unofficial ==
                                     CartridgeReport::LoggedUnofficial
                                 ? "code/data log"
                                 : "run of the program",
                             report.unofficial_at)
                     .c_str());
  }
  return true;
}

const char* title_of(const Segment& segment) {
  switch (segment.content) {
    case Segment::Header:
      return "iNES header";
    case Segment::Trainer:
      return "trainer";
    case Segment::Chr:
      return "CHR ROM";
    default:
      return "more bytes";
  }
}

void write_listing(Output* output, const Request& request, const Image& image,
                   const std::vector<Listed>& listed, const UserNames& names) {
  const Dialect& dialect = request.ca65 ? kCa65Dialect : kListingDialect;
  if (request.lists_code()) {
    // The set the analysis decoded: a log can add the unofficial opcodes.
    bool unofficial = false;
    for (const Listed& part : listed) {
      unofficial = unofficial ||
                   (part.analysis != nullptr &&
                    part.analysis->instruction_set() ==
                        InstructionSet::WithUnofficial);
    }
    emit(output, "%s",
         unofficial ? dialect.prologue_unofficial : dialect.prologue);
  }
  // Names outside the listing, before the code that uses them.
  if (request.lists_code() && dialect.names_before_code) {
    for (const auto& equate : names.equates) {
      emit(output, "%s = $%04X\r\n", equate.second.c_str(), equate.first);
    }
  }
  std::vector<ListedSegment> code;
  std::vector<BankedNames::Part> parts;
  for (size_t i = 0; i < listed.size(); ++i) {
    if (listed[i].analysis != nullptr) {
      parts.push_back(BankedNames::Part{
          listed[i].analysis.get(),
          i < names.per_segment.size() ? &names.per_segment[i] : nullptr});
    }
  }
  const BankedNames banked(parts);
  for (size_t i = 0; i < listed.size(); ++i) {
    const Listed& part = listed[i];
    const Segment& segment = part.segment;
    int bank = segment.switched ? static_cast<int>(segment.bank) : -1;
    const Names* own = request.symbol_paths.empty() && !request.nes
                           ? nullptr
                           : &names.per_segment[i];
    if (!holds_code(segment)) {
      list_part(output, image.view(), segment, dialect, title_of(segment));
    } else if (request.data) {
      list_data(output, image.view(), segment, dialect);
    } else if (part.analysis != nullptr) {
      if (segment.content == Segment::PrgBank) {
        char title[160];
        std::snprintf(title, sizeof title, "PRG bank %u at $%04X: %s",
                      segment.bank, segment.address, segment.placed);
        emit(output, "\r\n\r\n%s%s", dialect.comment.bytes, title);
      }
      list_code(output, image.view(), *part.analysis, dialect,
                ListingOptions{request.labels, request.comments,
                               request.addresses, bank, own,
                               request.nes ? &banked : nullptr});
      code.push_back(ListedSegment{part.analysis.get(), bank, own});
    }
  }
  if (dialect.equate[0] != '\0' && !code.empty() &&
      (request.labels || !request.symbol_paths.empty())) {
    write_equates(output, code, dialect);
  }
}

// "roms/game.s" -> "roms/game"; the ROM's ".nes".
std::string without_extension(const std::string& path) {
  size_t slash = path.find_last_of("/\\");
  size_t dot = path.rfind('.');
  bool has = dot != std::string::npos &&
             (slash == std::string::npos || dot > slash + 1);
  return has ? path.substr(0, dot) : path;
}

std::string extension_of(const std::string& path) {
  return path.substr(without_extension(path).size());
}

// With EXPORT: the label files beside the listing, opened as the listing
// is (never over an input, replaced whole or not at all).
bool open_exports(platform::Host& host, const Request& request,
                  const std::vector<Listed>& listed,
                  const UserNames& names, const std::string& listing_path,
                  Inputs* inputs, std::vector<ExportedFile>* exports,
                  std::vector<std::unique_ptr<Output>>* outputs,
                  Problem* problem) {
  if (!request.export_labels) return true;
  if (!request.nes || !request.lists_code() || request.data) {
    host.explain("EXPORT writes the labels of NES code listings; ignored");
    return true;
  }
  std::vector<ExportedBank> banks;
  uint32_t prg_first = 0;
  for (size_t i = 0; i < listed.size(); ++i) {
    const Listed& part = listed[i];
    if (part.segment.content != Segment::PrgBank || part.analysis == nullptr) {
      continue;
    }
    if (banks.empty()) prg_first = part.segment.offset;
    banks.push_back(ExportedBank{
        part.analysis.get(), &names.per_segment[i],
        part.segment.switched ? static_cast<int>(part.segment.bank) : -1});
  }
  *exports = export_labels(banks, prg_first, names.elsewhere,
                           without_extension(listing_path),
                           extension_of(request.rom_path));
  for (const ExportedFile& file : *exports) {
    // The same rules as the listing's: a named output, never an input.
    Request named = request;
    named.destination = Destination::Out;
    outputs->push_back(open_output(host, named, file.path, inputs, problem,
                                   "the exported labels"));
    if (outputs->back() == nullptr) return false;
  }
  return true;
}

}  // namespace

bool run_job(platform::Host& host, const Request& request, Problem* problem) {
  if (!request.rom_given) return fail(problem, "no ROM keyword was given");
  Image image;
  if (!within_memory(
          naming("not enough memory for the ROM image", request.rom_path)
              .c_str(),
          problem, [&] {
            return load_image(host, request.rom_path.c_str(), &image, problem);
          })) {
    return false;
  }
  MemoryMap map;
  int mapper = -1;
  if (!map_image(host, request, image, &map, &mapper, problem)) return false;
  std::vector<Listed> listed;
  for (const Segment& segment : map.segments) {
    if (request.ca65 && request.lists_anything() &&
        !fits_ca65(segment, image.size)) {
      return fail(problem, "CA65 cannot place addresses past $FFFFFF");
    }
    listed.push_back(Listed{segment, nullptr});
  }
  Inputs inputs;
  inputs.add(image, "ROM image");
  PrgLog log;
  if (!within_memory("not enough memory for the code/data log", problem,
                     [&] {
                       return load_log(host, request, image, map, &log,
                                       &inputs, problem);
                     }) ||
      !analyse(host, request, image, log, mapper, &listed, problem)) {
    return false;
  }
  UserNames names;
  if (!within_memory("not enough memory for the label files", problem, [&] {
        return load_names(host, request, image, listed, mapper, &names,
                          &inputs, problem);
      })) {
    return false;
  }
  warn_if_empty(host, request);
  warn_unplaced(host, request, image, listed);
  std::string path = output_path(request, image);
  std::unique_ptr<Output> output;
  if (!within_memory("not enough memory to run this job", problem, [&] {
        output = open_output(host, request, path, &inputs, problem);
        return output != nullptr;
      })) {
    return false;
  }
  std::vector<ExportedFile> exports;
  std::vector<std::unique_ptr<Output>> export_outputs;
  if (!within_memory("not enough memory to run this job", problem, [&] {
        return open_exports(host, request, listed, names, path,
                            &inputs, &exports, &export_outputs, problem);
      })) {
    return false;
  }
  std::string notice = inputs.guard.notice;
  write_listing(output.get(), request, image, listed, names);
  if (!output->close(problem)) {
    problem->what = naming("cannot write", path);
    return false;
  }
  for (size_t i = 0; i < exports.size(); ++i) {
    Output& file = *export_outputs[i];
    file.write(exports[i].text.data(), exports[i].text.size());
    if (!file.close(problem)) {
      problem->what = naming("cannot write", exports[i].path);
      return false;
    }
  }
  if (!notice.empty()) host.explain(notice.c_str());
  return true;
}
