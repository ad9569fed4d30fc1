#include "run/job_listing.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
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
  return plain ? name : "\"" + name + "\"";
}

// A name the build line makes up from another: its signs that are not
// plain as "_".
std::string plain_name(std::string name) {
  for (char& c : name) {
    if (!plain_in_shells(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

// How to build the listing back, run in its folder: the result goes
// beside the original, never over it ("game.rebuilt.nes"); in `parts`
// runs when there are any. Empty for the listing's own notation.
std::string build_command(const Dialect& dialect, const std::string& listing,
                          const std::string& rom, uint32_t parts) {
  if (dialect.build[0] == '\0') return "";
  bool named = listing != "-" && !listing.empty();
  std::string stem =
      plain_name(named ? base_name_of(listing.c_str()) : "listing");
  std::string source = shell_word(
      named ? base_name_of(listing.c_str()) + extension_of(listing)
            : "listing.s");
  std::string rebuilt =
      plain_name(base_name_of(rom.c_str()) + ".rebuilt" + extension_of(rom));
  // A name no quotes keep safe is not written into a command.
  std::string note;
  if (source.empty()) {
    source = "LISTING";
    note = " (LISTING: this file, renamed to a plain name)";
  }
  std::string command = dialect.build;
  if (parts > 0) {
    command.clear();
    std::string files;
    for (uint32_t part = 0; part < parts; ++part) {
      std::string number = std::to_string(part);
      command += replaced(dialect.part_build, "{part}", number) + " && ";
      files += (part > 0 ? " " : "") + stem + ".part" + number;
    }
    command += replaced(dialect.join, "{parts}", files);
  }
  command = replaced(command, "{source}", source);
  command = replaced(command, "{stem}", stem);
  return replaced(command, "{rebuilt}", rebuilt) + note;
}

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

}  // namespace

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

std::string bank_title(const Segment& segment) {
  char title[160];
  std::snprintf(title, sizeof title, "PRG bank %X at $%04X: %s", segment.bank,
                segment.address, segment.placed);
  return title;
}

void write_listing(Output* output, const Request& request, const Image& image,
                   const std::string& listing_path,
                   const std::vector<Listed>& listed, const UserNames& names,
                   std::vector<std::vector<LineMark>>* marks) {
  const Dialect& dialect = request.dialect();
  const bool in_parts = built_in_parts(request, listed, image.size);
  const std::vector<Unit> units = units_of(listed, in_parts);
  const std::vector<uint32_t> part_of =
      in_parts ? parts_of(dialect, units, image.size)
               : std::vector<uint32_t>();
  const uint32_t runs = part_of.empty() ? 0 : part_of.back() + 1;
  std::string build = build_command(dialect, listing_path, image.path, runs);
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
    const Names* own = request.symbol_paths.empty() && !request.nes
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
      (request.labels || !request.symbol_paths.empty())) {
    write_equates(output, code, dialect);
  }
  if (runs > 0) {
    write_parts(output, dialect, part_of);
  } else {
    emit(output, "%s", dialect.epilogue);
  }
}

