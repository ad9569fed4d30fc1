#include "run/job_run.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "analysis/board_run.h"
#include "analysis/cartridge.h"
#include "base/output.h"
#include "base/text.h"
#include "image/image.h"
#include "image/memory_map.h"
#include "image/names.h"
#include "listing/user_names.h"
#include "run/job_hints.h"
#include "run/job_inputs.h"
#include "run/job_listing.h"
#include "run/job_outputs.h"
#include "run/job_page.h"
#include "run/job_steps.h"

namespace {

using platform::naming;
using platform::Problem;

std::string output_path(const Request& request, const Image& image) {
  return request.destination == Destination::Default
             ? default_listing_path(image.path.c_str())
             : request.output_path;
}

// A listing that shows no byte of the image: R3000A, an empty range (most
// often a FINISH left out) or one past the image's end.
bool lists_nothing(const Request& request, const Image& image) {
  return !request.lists_anything() ||
         (!request.nes &&
          (request.start >= request.finish || request.start >= image.size));
}

// What to give where START is not below FINISH.
std::string empty_range_hint(const Request& request, const Image& image) {
  const ByteView bytes = image.view();
  if (bytes.size >= 16 && std::memcmp(bytes.bytes, "NES\x1a", 4) == 0) {
    return naming("", image.path).substr(1) +
           " is an NES file: add NES to list it bank by bank";
  }
  if (request.start < image.size) {
    return format_text("give FINISH, e.g. FINISH %X, the end of the file",
                       image.size)
        .c_str();
  }
  return format_text("START lies past the end of the file (%u bytes)",
                     image.size)
      .c_str();
}

// Says why nothing is listed, and that `kept` (when not empty), the file
// the listing would have replaced or added to, is left as it was.
void warn_if_empty(platform::Host& host, const Request& request,
                   const Image& image, const std::string& kept) {
  if (!lists_nothing(request, image)) return;
  std::string why;
  if (!request.lists_anything()) {
    why = "R3000A lists nothing";
  } else if (request.start >= request.finish) {
    why = format_text("the range is empty (START %X, FINISH %X); ",
                      request.start, request.finish)
              .c_str() +
          empty_range_hint(request, image);
  } else {
    why = format_text("the range begins past the image's last byte (START "
                      "%X, %u bytes)",
                      request.start, image.size)
              .c_str();
  }
  if (kept.empty()) {
    if (request.lists_anything() && request.start >= request.finish) {
      host.explain(why.c_str());
    }
    return;
  }
  host.explain(naming((why + ";").c_str(), kept).append(" is left as it was")
                   .c_str());
}

// Whether finishing `output` would replace or add to a file that exists.
bool changes_a_file(const Output& output) {
  using Target = platform::OutputFile::Target;
  return output.target() == Target::Replaced ||
         output.target() == Target::Extended;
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

// Whether PRG bank `entry.bank` is listed with `entry.address` in it.
bool bank_holds(const std::vector<Listed>& listed,
                const Request::Window& entry, uint32_t image_size) {
  for (const Listed& part : listed) {
    const Segment& segment = part.segment;
    if (segment.content == Segment::PrgBank && segment.bank == entry.bank &&
        entry.address - segment.address < segment.bytes_in(image_size)) {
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
  for (const Request::Window& entry : request.bank_entries) {
    if (bank_holds(listed, entry, image.size)) continue;
    host.explain(format_text("ENTRY %X:%X lies in no listed PRG bank %X; it "
                             "is not traced",
                             entry.bank, entry.address, entry.bank)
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
      uint32_t at = vector.address - segment.address;  // wraps below it
      uint32_t held = segment.bytes_in(image.size);
      if (at >= held || held - at < 2) continue;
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


// The most frames a run takes: about 3.4 minutes of the machine's time,
// at most some 15 s of ours on any program.
const uint32_t kMostFrames = 0x3000;

// The frames the program runs: FRAMES, or the most a run takes, said.
uint32_t run_frames(platform::Host& host, const Request& request) {
  if (request.frames <= kMostFrames) return request.frames;
  if (request.trace && request.lists_code()) {
    host.explain(format_text("FRAMES %X is longer than a run may take: the "
                             "program runs %X frames (about 3 minutes of its "
                             "time)",
                             request.frames, kMostFrames)
                     .c_str());
  }
  return kMostFrames;
}

// With hints and COMMENT, the analysis without them too: where they
// changed what a byte is, the comment column says so.
void find_hinted_lines(const Image& image, CartridgeOptions options,
                       const PrgLog& log, const std::vector<Listed>& listed,
                       std::vector<Listed> bare,
                       std::vector<std::vector<uint32_t>>* hinted_lines) {
  options.hints = nullptr;
  options.traced = TraceHints();
  options.keep_seen = false;
  CartridgeReport report;
  analyse_cartridge(image.view(), options, log, &bare, &report);
  *hinted_lines = hinted_stretches(listed, bare);
}

bool analyse(platform::Host& host, const Request& request,
             const Image& image, const PrgLog& log, const PlacedHints& hints,
             int mapper, std::vector<Listed>* listed, PrgLog* seen,
             std::vector<std::vector<uint32_t>>* hinted_lines,
             Problem* problem) {
  CartridgeOptions options;
  options.code = request.lists_code();
  options.trace = request.trace;
  options.labels = request.labels;
  options.banks = request.nes;
  options.mapper = mapper;
  options.set = request.instruction_set();
  options.entries = request.entries;
  for (const Request::Window& entry : request.bank_entries) {
    options.bank_entries.emplace_back(entry.bank, entry.address);
  }
  // By default 600 frames, as long as a recorded run of a real game: about
  // 0.2 s where the program never waits, half of what da65 takes over
  // 512 KiB; a frame where it waits for the NMI ends early.
  // Other programs run as long on 64 KiB of RAM.
  options.run_budget = uint64_t{run_frames(host, request)} * kStepsPerFrame;
  options.name_addresses = request.assembles();
  options.keep_seen = request.html || request.export_labels;
  if (!request.hint_paths.empty()) {
    options.hints = &hints.bytes;
    options.traced = hints.traced;
  }
  std::vector<Listed> bare;
  for (const Listed& part : *listed) bare.push_back(Listed{part.segment, nullptr});
  CartridgeReport report;
  if (!within_memory(
          "not enough memory for the analysis of this range", problem, [&] {
            analyse_cartridge(image.view(), options, log, listed, &report);
            if (options.hints != nullptr && request.comments) {
              find_hinted_lines(image, options, log, *listed, std::move(bare),
                                hinted_lines);
            }
            return true;
          })) {
    return false;
  }
  *seen = std::move(report.seen);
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

}  // namespace

bool run_job(platform::Host& host, const Request& asked, Problem* problem) {
  Request request = asked;
  if (!request.rom_given) return fail(problem, "no ROM keyword was given");
  if (request.rom_path.empty()) {
    return fail(problem, "ROM has no value: name the ROM image after it");
  }
  Image image;
  if (!within_memory(
          naming("not enough memory for the ROM image", request.rom_path)
              .c_str(),
          problem, [&] {
            return load_image(host, request.rom_path.c_str(), &image, problem);
          })) {
    return false;
  }
  if (request.prg && !read_load_address(host, image, &request, problem)) {
    return false;
  }
  Inputs inputs;
  inputs.add(image, "ROM image");
  std::vector<Hint> hints;
  if (!within_memory("not enough memory for the hints files", problem, [&] {
        return read_hint_files(host, &request, &inputs, &hints, problem);
      })) {
    return false;
  }
  MemoryMap map;
  int mapper = -1;
  if (!map_image(host, request, image, &map, &mapper, problem)) return false;
  PlacedHints placed;
  if (!within_memory("not enough memory for the hints files", problem, [&] {
        return place_hints(request, image, map, hints, &placed, problem);
      })) {
    return false;
  }
  std::vector<Listed> listed;
  for (const Segment& segment : map.segments) {
    const Dialect& dialect = request.dialect();
    if (request.assembles() && request.lists_anything() &&
        !fits_assembler(segment, image.size, dialect)) {
      return fail(problem, std::string(dialect.name) +
                               " cannot place addresses past $" +
                               (dialect.last_address == 0xFFFF ? "FFFF" : "FFFFFF"));
    }
    listed.push_back(Listed{segment, nullptr});
  }
  if (!fits_one_run(request, image, listed, problem)) return false;
  PrgLog log, seen;
  std::vector<std::vector<uint32_t>> hinted_lines;
  if (!within_memory("not enough memory for the code/data log", problem,
                     [&] {
                       return load_log(host, request, image, map, &log,
                                       &inputs, problem);
                     }) ||
      !analyse(host, request, image, log, placed, mapper, &listed, &seen,
               &hinted_lines, problem)) {
    return false;
  }
  UserNames names;
  if (!within_memory("not enough memory for the label files", problem, [&] {
        return load_names(host, request, image, listed, mapper,
                          placed.symbols, &names, &inputs, problem);
      })) {
    return false;
  }
  if (!within_memory("not enough memory to run this job", problem, [&] {
        return fits_source_memory(request, image, listed, names, problem);
      })) {
    return false;
  }
  std::string path = output_path(request, image);
  std::unique_ptr<Output> output;
  if (!within_memory("not enough memory to run this job", problem, [&] {
        output = open_output(host, request, path, &inputs, problem);
        return output != nullptr;
      })) {
    return false;
  }
  // A listing of nothing never replaces or extends a file.
  bool keep = lists_nothing(request, image) && changes_a_file(*output);
  warn_if_empty(host, request, image, keep ? path : std::string());
  warn_unplaced(host, request, image, listed);
  std::vector<ExportedFile> exports;
  std::vector<std::unique_ptr<Output>> export_outputs;
  if (!within_memory("not enough memory to run this job", problem, [&] {
        return open_exports(
            host, request, listed, names, seen, image.size, path,
            output->target() == platform::OutputFile::Target::Direct,
            &inputs, &exports, &export_outputs, problem);
      })) {
    return false;
  }
  // For the listing only: the exported files carry the user's words.
  mark_hinted_lines(hinted_lines, &names);
  std::string page_path;
  std::unique_ptr<Output> page;
  if (request.html && !keep &&
      !within_memory("not enough memory to run this job", problem, [&] {
        page = open_page(
            host, request, path,
            output->target() == platform::OutputFile::Target::Direct,
            &inputs, &page_path, problem);
        return page != nullptr;
      })) {
    return false;
  }
  std::string notice = inputs.guard.notice;
  // The listing and its label files are one result: all are written
  // before any replaces its file.
  std::vector<Output*> result;
  std::vector<const std::string*> paths;
  if (keep) {
    output->abandon();
  } else {
    // With HTML the listing is kept in memory for the page, then written.
    std::string text;
    std::unique_ptr<Output> kept = page ? text_output(&text) : nullptr;
    Output* listing = kept ? kept.get() : output.get();
    std::vector<std::vector<LineMark>> marks(listed.size());
    std::vector<std::string> written(1, path);
    if (page) written.push_back(page_path);
    for (const ExportedFile& file : exports) written.push_back(file.path);
    write_listing(listing, request, image, path, listed, names,
                  kept_files(host, inputs, path,
                             output->target() ==
                                 platform::OutputFile::Target::Direct,
                             written),
                  page ? &marks : nullptr);
    if (kept) {
      kept->close(problem);
      output->write(text.data(), text.size());
      write_page_of(page.get(), request, image, listed, marks, seen,
                    request.hint_paths.empty() ? nullptr : &placed.bytes,
                    mapper, text);
      result.push_back(page.get());
      paths.push_back(&page_path);
    }
    result.push_back(output.get());
    paths.push_back(&path);
  }
  for (size_t i = 0; i < exports.size(); ++i) {
    export_outputs[i]->write(exports[i].text.data(), exports[i].text.size());
    result.push_back(export_outputs[i].get());
    paths.push_back(&exports[i].path);
  }
  size_t failed = 0;
  if (!Output::close_together(result, problem, &failed)) {
    problem->what = naming("cannot write", *paths[failed]);
    return false;
  }
  if (!notice.empty() && !keep) host.explain(notice.c_str());
  return true;
}
