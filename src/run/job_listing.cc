#include "run/job_listing.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "image/names.h"
#include "listing/banked_names.h"
#include "listing/code_listing.h"
#include "listing/data_listing.h"
#include "listing/equates.h"

namespace {

const char* title_of(const Segment& segment) {
  switch (segment.content) {
    case Segment::Header:
      return "iNES header";
    case Segment::Trainer:
      return "trainer";
    case Segment::Chr:
      return "CHR ROM";
    case Segment::LoadAddress:
      return "load address";
    default:
      return "more bytes";
  }
}

// Every `{key}` in `text` as `value`.
std::string replaced(std::string text, const std::string& key,
                     const std::string& value) {
  for (size_t at = text.find(key); at != std::string::npos;
       at = text.find(key, at + value.size())) {
    text.replace(at, key.size(), value);
  }
  return text;
}

bool plain_in_shells(unsigned char c) {
  return std::isalnum(c) || std::strchr("._-+,@", c) != nullptr;
}

// The assemblers read a word that begins with "-" as an option and one
// that begins with "@" as a file of more words: such a file is "./-x.s".
std::string file_word(const std::string& name) {
  return !name.empty() && (name[0] == '-' || name[0] == '@') ? "./" + name
                                                             : name;
}

// A file name as one word of the build line, the same in sh and in cmd:
// bare when plain, in double quotes when it holds spaces or other signs
// quotes keep as they are; empty when it holds one that quotes leave live
// ("$(...)", "%PATH%") or a control character.
std::string shell_word(const std::string& name) {
  bool plain = true;
  for (unsigned char c : name) {
    if (c < 0x20 || c == 0x7F || std::strchr("\"$`\\%!", c) != nullptr) {
      return "";
    }
    plain = plain && plain_in_shells(c);
  }
  return plain ? file_word(name) : "\"" + file_word(name) + "\"";
}

// A name the build line makes up from another: its signs that are not
// plain as "_".
std::string plain_name(std::string name) {
  for (char& c : name) {
    if (!plain_in_shells(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

// Names as a file system that ignores case compares them.
bool same_name(const std::string& a, const std::string& b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// The files the build line writes on its way with `stem`: its object, or
// each part.
std::vector<std::string> objects_of(const Dialect& dialect,
                                    const std::string& stem, uint32_t parts) {
  std::vector<std::string> objects;
  if (parts == 0 && dialect.object[0] != '\0') {
    objects.push_back(replaced(dialect.object, "{stem}", stem));
  }
  for (uint32_t part = 0; part < parts; ++part) {
    objects.push_back(replaced(replaced(dialect.part_object, "{stem}", stem),
                               "{part}", std::to_string(part)));
  }
  return objects;
}

// Names tried before the build line is given up: a folder where every
// name is a link to a kept file never yields one.
const unsigned kMostNamesTried = 1000;

// `head` + `tail`, else with _2, _3... after `head`: the first that
// `clear` takes; empty when none of the first kMostNamesTried is.
template <typename Clear>
std::string first_clear(const std::string& head, const std::string& tail,
                        Clear clear) {
  for (unsigned n = 1; n <= kMostNamesTried; ++n) {
    std::string name =
        n == 1 ? head + tail : head + "_" + std::to_string(n) + tail;
    if (clear(name)) return name;
  }
  return "";
}

}  // namespace

std::string build_command(const Dialect& dialect, const std::string& listing,
                          const std::string& rom, uint32_t parts,
                          const KeptFiles& kept) {
  if (dialect.build[0] == '\0') return "";
  bool named = listing != "-" && !listing.empty();
  const std::string listing_name =
      named ? base_name_of(listing.c_str()) + extension_of(listing)
            : "listing.s";
  std::string rebuilt = first_clear(
      plain_name(base_name_of(rom.c_str()) + ".rebuilt"),
      plain_name(extension_of(rom)), [&](const std::string& name) {
        return !same_name(name, listing_name) && !kept.holds(name);
      });
  if (rebuilt.empty()) return "";
  std::string stem = first_clear(
      plain_name(named ? base_name_of(listing.c_str()) : "listing"), "",
      [&](const std::string& stem) {
        for (const std::string& file : objects_of(dialect, stem, parts)) {
          if (same_name(file, listing_name) || same_name(file, rebuilt) ||
              kept.holds(file)) {
            return false;
          }
        }
        return true;
      });
  if (stem.empty()) return "";
  const std::vector<std::string> objects = objects_of(dialect, stem, parts);
  std::string command = dialect.build;
  if (!objects.empty() && parts == 0) {
    command = replaced(command, "{object}", file_word(objects[0]));
  }
  if (parts > 0) {
    command.clear();
    std::string files;
    for (uint32_t part = 0; part < parts; ++part) {
      command += replaced(replaced(dialect.part_build, "{part}",
                                   std::to_string(part)),
                          "{object}", file_word(objects[part])) +
                 " && ";
      files += (part > 0 ? " " : "") + file_word(objects[part]);
    }
    command += replaced(dialect.join, "{parts}", files);
  }
  // A name no quotes keep safe is not written into a command.
  std::string source = shell_word(listing_name);
  std::string note;
  if (source.empty()) {
    source = "LISTING";
    note = " (LISTING: this file, renamed to a plain name)";
  }
  command = replaced(command, "{source}", source);
  return replaced(command, "{rebuilt}", file_word(rebuilt)) + note;
}

namespace {

// What one macro of a file built in parts holds: a segment of the
// listing, or a piece of one that holds no code.
struct Unit {
  size_t index;  // in the listing
  Segment segment;
};

// The listing's segments, those without code cut in pieces of 8 KiB (a
// CHR bank) where the file is built in parts.
std::vector<Unit> units_of(const std::vector<Listed>& listed, bool in_parts) {
  const uint32_t kPiece = 0x2000;
  std::vector<Unit> units;
  for (size_t i = 0; i < listed.size(); ++i) {
    const Segment& segment = listed[i].segment;
    if (!in_parts || holds_code(segment) || segment.size <= kPiece) {
      units.push_back(Unit{i, segment});
      continue;
    }
    for (uint32_t at = 0; at < segment.size; at += kPiece) {
      Segment piece = segment;
      piece.offset = segment.offset + at;
      piece.size = std::min(kPiece, segment.size - at);
      units.push_back(Unit{i, piece});
    }
  }
  return units;
}


// The part of each unit, where the file is built in parts: runs of whole
// units of at most `most_bytes`, each at least as long as the longest
// unit (a run writes the other parts' units over the room its own then
// fills). Empty where one run builds it.
std::vector<uint32_t> parts_of(const Dialect& dialect,
                               const std::vector<Unit>& units,
                               uint32_t image_size) {
  std::vector<uint32_t> sizes;
  uint32_t longest = 0;
  for (const Unit& unit : units) {
    sizes.push_back(unit.segment.bytes_in(image_size));
    longest = std::max(longest, sizes.back());
  }
  std::vector<uint32_t> part_of(sizes.size());
  std::vector<uint64_t> part_size(1, 0);
  for (size_t i = 0; i < sizes.size(); ++i) {
    if (part_size.back() > 0 &&
        part_size.back() + sizes[i] > dialect.most_bytes) {
      part_size.push_back(0);
    }
    part_of[i] = static_cast<uint32_t>(part_size.size() - 1);
    part_size.back() += sizes[i];
  }
  // A short last part takes units from the one before it.
  for (size_t i = sizes.size(); i-- > 1 && part_size.back() < longest;) {
    uint32_t last = part_of.back();
    if (part_of[i] == last) continue;
    if (part_of[i] != last - 1) break;
    part_of[i] = last;
    part_size[last - 1] -= sizes[i];
    part_size[last] += sizes[i];
  }
  return part_of;
}

// The end of a file built in parts: each run writes the segments of the
// other parts, then its own over them.
void write_parts(Output* output, const Dialect& dialect,
                 const std::vector<uint32_t>& part_of) {
  for (size_t i = 0; i < part_of.size(); ++i) {
    emit(output, dialect.part_other, part_of[i], static_cast<unsigned>(i));
  }
  for (size_t i = 0; i < part_of.size(); ++i) {
    if (i == 0 || part_of[i] != part_of[i - 1]) {
      emit(output, dialect.part_own_open, part_of[i]);
    }
    emit(output, dialect.part_own_call, static_cast<unsigned>(i));
    if (i + 1 == part_of.size() || part_of[i + 1] != part_of[i]) {
      emit(output, "%s", dialect.part_own_close);
    }
  }
}

// The identity of the regular file at `path`; false where there is none
// or it cannot be had.
bool identity_at(platform::Host& host, const std::string& path,
                 platform::FileIdentity* identity) {
  platform::Problem ignored;
  FILE* file = host.open_for_reading(path.c_str(), &ignored);
  if (file == nullptr) return false;
  bool known = platform::identity_of(file, identity, &ignored);
  std::fclose(file);
  return known;
}

}  // namespace

bool KeptFiles::holds(const std::string& name) const {
  for (const std::string& kept : names) {
    if (same_name(kept, name)) return true;
  }
  // A name there may be another link to one of them.
  platform::FileIdentity identity{0, 0};
  return host != nullptr && !files.empty() &&
         identity_at(*host, folder + platform::kPathSeparator + name,
                     &identity) &&
         std::find(files.begin(), files.end(), identity) != files.end();
}

KeptFiles kept_files(platform::Host& host, const Inputs& inputs,
                     const std::string& listing_path, bool listing_is_direct,
                     const std::vector<std::string>& paths) {
  KeptFiles kept;
  if (!listing_is_direct) {
    kept.host = &host;
    kept.folder = directory_of(listing_path.c_str());
  }
  std::vector<std::string> all = inputs.paths;
  all.insert(all.end(), paths.begin(), paths.end());
  for (const std::string& path : all) {
    kept.names.push_back(base_name_of(path.c_str()) + extension_of(path));
  }
  kept.files = inputs.guard.inputs;
  for (const std::string& path : paths) {
    platform::FileIdentity identity{0, 0};
    if (identity_at(host, path, &identity)) kept.files.push_back(identity);
  }
  return kept;
}

uint64_t listed_bytes(const std::vector<Listed>& listed, uint32_t image_size) {
  uint64_t total = 0;
  for (const Listed& part : listed) total += part.segment.bytes_in(image_size);
  return total;
}

bool built_in_parts(const Request& request, const std::vector<Listed>& listed,
                    uint32_t image_size) {
  const Dialect& dialect = request.dialect();
  return dialect.part_open[0] != '\0' && request.nes &&
         listed_bytes(listed, image_size) > dialect.most_bytes;
}

bool fits_assembler(const Segment& segment, uint32_t image_size,
                    const Dialect& dialect) {
  uint64_t end = uint64_t{segment.address} + segment.bytes_in(image_size);
  if (dialect.last_address == kLastCa65Address) {
    return end <= uint64_t{kLastCa65Address} + 1 &&
           segment.address <= kLastCa65Address;
  }
  // Rows of data may run on past $FFFF: the address wraps.
  return !holds_code(segment) || end <= uint64_t{dialect.last_address} + 1;
}

namespace {

// What the other assemblers make of a listing that `failed` cannot build:
// "; CA65 and 64TASS build it; ACME builds it in parts; DASM takes up to
// 640 KiB". One whose memory decides (xa) is left out: only writing the
// listing for it would tell.
std::string others(const Request& request, const Image& image,
                   const std::vector<Listed>& listed, const Dialect& failed) {
  const uint64_t bytes = listed_bytes(listed, image.size);
  std::vector<std::string> whole;
  std::string rest;
  for (const Dialect* other : kAssemblerDialects) {
    bool places = true;
    for (const Listed& part : listed) {
      places = places && fits_assembler(part.segment, image.size, *other);
    }
    if (other == &failed || !places || other->source_memory != 0) continue;
    if (other->most_bytes == 0 || bytes <= other->most_bytes) {
      whole.push_back(other->name);
    } else if (other->part_open[0] != '\0' && request.nes) {
      rest += std::string("; ") + other->name + " builds it in parts";
    } else {
      rest += std::string("; ") + other->name + " takes up to " +
              std::to_string(other->most_bytes / 1024) + " KiB";
    }
  }
  std::string said;
  for (size_t i = 0; i < whole.size(); ++i) {
    said += (i == 0 ? "; " : i + 1 == whole.size() ? " and " : ", ") + whole[i];
  }
  if (!whole.empty()) said += whole.size() == 1 ? " builds it" : " build it";
  return said + rest;
}

// An output file that keeps nothing: what the listing takes, counted.
class Nowhere : public platform::OutputFile {
 public:
  Target target() const override { return Target::Direct; }
  bool write(const char*, size_t, platform::Problem*) override { return true; }
  bool prepare(platform::Problem*) override { return true; }
  bool finish(platform::Problem*) override { return true; }
  bool abandon(platform::Problem*) override { return true; }
};

}  // namespace

bool fits_one_run(const Request& request, const Image& image,
                  const std::vector<Listed>& listed,
                  platform::Problem* problem) {
  const Dialect& dialect = request.dialect();
  if (dialect.most_bytes == 0 || !request.lists_anything() ||
      built_in_parts(request, listed, image.size)) {
    return true;
  }
  uint64_t bytes = listed_bytes(listed, image.size);
  if (bytes <= dialect.most_bytes) return true;
  return fail(problem, std::string(dialect.name) + " builds at most " +
                           std::to_string(dialect.most_bytes / 1024) +
                           " KiB in one run; this listing holds " +
                           std::to_string((bytes + 1023) / 1024) + " KiB" +
                           others(request, image, listed, dialect));
}

bool fits_source_memory(const Request& request, const Image& image,
                        const std::vector<Listed>& listed,
                        const UserNames& names, platform::Problem* problem) {
  const Dialect& dialect = request.dialect();
  if (dialect.source_memory == 0) return true;
  Output nowhere(std::unique_ptr<platform::OutputFile>(new Nowhere),
                 Output::make_buffer());
  write_listing(&nowhere, request, image, request.output_path, listed, names,
                KeptFiles());
  nowhere.abandon();
  uint64_t need =
      uint64_t{dialect.line_cost} * nowhere.reservations() +
      uint64_t{dialect.byte_cost} * listed_bytes(listed, image.size);
  if (need <= dialect.source_memory) return true;
  return fail(problem, std::string(dialect.name) +
                           " cannot assemble this listing in one run: it "
                           "needs about " +
                           std::to_string(need / 1000) + " KB of its " +
                           std::to_string(dialect.source_memory / 1000) +
                           " KB" + others(request, image, listed, dialect));
}

std::string bank_title(const Segment& segment) {
  char title[160];
  std::snprintf(title, sizeof title, "PRG bank %X at $%04X: %s", segment.bank,
                segment.address, segment.placed);
  return title;
}

void write_listing(Output* output, const Request& request, const Image& image,
                   const std::string& listing_path,
                   const std::vector<Listed>& listed, const UserNames& names,
                   const KeptFiles& kept,
                   std::vector<std::vector<LineMark>>* marks) {
  if (!request.lists_anything()) return;
  const Dialect& dialect = request.dialect();
  const bool in_parts = built_in_parts(request, listed, image.size);
  const std::vector<Unit> units = units_of(listed, in_parts);
  const std::vector<uint32_t> part_of =
      in_parts ? parts_of(dialect, units, image.size)
               : std::vector<uint32_t>();
  const uint32_t runs = part_of.empty() ? 0 : part_of.back() + 1;
  std::string build =
      build_command(dialect, listing_path, image.path, runs, kept);
  if (!build.empty()) emit(output, "; %s\r\n", build.c_str());
  if (!request.lists_code()) emit(output, "%s", dialect.data_prologue);
  if (request.lists_code()) {
    // The set the analysis decoded: a log can add the unofficial opcodes.
    InstructionSet set = InstructionSet::Documented;
    for (const Listed& part : listed) {
      if (part.analysis != nullptr &&
          part.analysis->instruction_set() != InstructionSet::Documented) {
        set = part.analysis->instruction_set();
      }
    }
    emit(output, "%s",
         set == InstructionSet::WithUnofficial ? dialect.prologue_unofficial
         : set == InstructionSet::Cmos65C02    ? dialect.prologue_65c02
                                               : dialect.prologue);
  }
  if (runs == 0) emit(output, "%s", dialect.first_block);
  // Names outside the listing, before the code that uses them.
  if (request.lists_code() && dialect.names_before_code) {
    for (const auto& equate : names.equates) {
      bool zero_page = dialect.short_zero_page_names && equate.first < 0x100;
      emit(output, zero_page ? "%s = $%02X\r\n" : "%s = $%04X\r\n",
           equate.second.c_str(), equate.first);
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
  for (size_t u = 0; u < units.size(); ++u) {
    const size_t i = units[u].index;
    const Listed& part = listed[i];
    const Segment& segment = units[u].segment;
    int bank = segment.switched ? static_cast<int>(segment.bank) : -1;
    const Names* own = !request.users_names() && !request.nes
                           ? nullptr
                           : &names.per_segment[i];
    if (runs > 0) emit(output, dialect.part_open, static_cast<unsigned>(u));
    if (!holds_code(segment)) {
      list_part(output, image.view(), segment, dialect, title_of(segment));
    } else if (request.data) {
      list_data(output, image.view(), segment, dialect);
    } else if (part.analysis != nullptr) {
      if (segment.content == Segment::PrgBank) {
        emit(output, "\r\n\r\n%s%s", dialect.comment.bytes,
             bank_title(segment).c_str());
        uint32_t undecided =
            request.log_path.empty() && part.analysis->traced()
                ? undecided_bytes(*part.analysis,
                                  image.view().bytes + segment.offset)
                : 0;
        if (undecided > 0) {
          emit(output,
               "; %u byte%s neither reached nor read, which a code/data log "
               "(CDL) would settle",
               undecided, undecided == 1 ? "" : "s");
        }
        uint32_t calls =
            undecided > 0 && part.analysis->addresses_named()
                ? calls_in_unreached(*part.analysis,
                                     image.view().bytes + segment.offset)
                : 0;
        if (calls > 0) {
          emit(output,
               "; %u place%s among them look%s like a JSR or JMP into this "
               "bank, left as numbers: an edit before what they call moves "
               "it",
               calls, calls == 1 ? "" : "s", calls == 1 ? "s" : "");
        }
      }
      ListingOptions options{request.labels, request.comments,
                             request.addresses, bank, own,
                             request.nes ? &banked : nullptr};
      if (marks != nullptr) options.marks = &(*marks)[i];
      list_code(output, image.view(), *part.analysis, dialect, options);
      if (segment.content == Segment::PrgBank && dialect.bank_end[0] != '\0') {
        uint32_t end = segment.address + segment.bytes_in(image.size);
        emit(output, dialect.bank_end, dialect.pc_wraps ? end & 0xFFFF : end,
             segment.bank, end);
      }
      code.push_back(ListedSegment{part.analysis.get(), bank, own});
    }
    if (runs > 0) emit(output, "%s", dialect.part_close);
  }
  if (dialect.equate[0] != '\0' && !code.empty() &&
      (request.labels || request.users_names())) {
    write_equates(output, code, dialect);
  }
  if (runs > 0) {
    write_parts(output, dialect, part_of);
  } else {
    emit(output, "%s", dialect.epilogue);
  }
}

