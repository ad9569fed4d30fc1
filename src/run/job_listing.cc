#include "run/job_listing.h"

#include <cstdio>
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

// How to build the listing back, run in its folder: the result goes
// beside the original, never over it ("game.rebuilt.nes"). Empty for the
// listing's own notation.
std::string build_command(const Dialect& dialect, const std::string& listing,
                          const std::string& rom) {
  bool named = listing != "-" && !listing.empty();
  std::string stem = named ? base_name_of(listing.c_str()) : "listing";
  std::string source = stem + (named ? extension_of(listing) : ".s");
  std::string rebuilt =
      base_name_of(rom.c_str()) + ".rebuilt" + extension_of(rom);
  std::string command = replaced(dialect.build, "{source}", source);
  command = replaced(command, "{stem}", stem);
  return replaced(command, "{rebuilt}", rebuilt);
}

}  // namespace

const Dialect& dialect_of(Assembler assembler) {
  switch (assembler) {
    case Assembler::Ca65:
      return kCa65Dialect;
    case Assembler::Tass64:
      return k64tassDialect;
    case Assembler::Acme:
      return kAcmeDialect;
    case Assembler::Dasm:
      return kDasmDialect;
    case Assembler::Xa:
      return kXaDialect;
    default:
      return kListingDialect;
  }
}

void write_listing(Output* output, const Request& request, const Image& image,
                   const std::string& listing_path,
                   const std::vector<Listed>& listed, const UserNames& names) {
  const Dialect& dialect = dialect_of(request.assembler);
  std::string build = build_command(dialect, listing_path, image.path);
  if (!build.empty()) emit(output, "; %s\r\n", build.c_str());
  if (!request.lists_code()) emit(output, "%s", dialect.data_prologue);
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
        std::snprintf(title, sizeof title, "PRG bank %X at $%04X: %s",
                      segment.bank, segment.address, segment.placed);
        emit(output, "\r\n\r\n%s%s", dialect.comment.bytes, title);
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
      list_code(output, image.view(), *part.analysis, dialect,
                ListingOptions{request.labels, request.comments,
                               request.addresses, bank, own,
                               request.nes ? &banked : nullptr});
      if (segment.content == Segment::PrgBank && dialect.bank_end[0] != '\0') {
        uint32_t end = segment.address + segment.bytes_in(image.size);
        emit(output, dialect.bank_end, dialect.pc_wraps ? end & 0xFFFF : end,
             segment.bank, end);
      }
      code.push_back(ListedSegment{part.analysis.get(), bank, own});
    }
  }
  if (dialect.equate[0] != '\0' && !code.empty() &&
      (request.labels || !request.symbol_paths.empty())) {
    write_equates(output, code, dialect);
  }
  emit(output, "%s", dialect.epilogue);
}

