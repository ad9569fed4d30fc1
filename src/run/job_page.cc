/*
 * Names, opens and fills the HTML page of a listing. open_page puts the page beside the listing,
 * or beside the default listing path when the listing goes to a device or stream, and opens it
 * through open_output. write_page_of gathers each analysed code part, its bytes, log and marks,
 * and for NES the register notes, into a Page for write_page.
 */
#include "run/job_page.h"

#include <cstdio>

#include "image/boards.h"
#include "image/names.h"
#include "listing/nes_registers.h"
#include "page/page.h"
#include "run/job_listing.h"
#include "run/job_outputs.h"

namespace {

// A part that is not a PRG bank is titled by its address range and file offset. For example,
// address $8000 holding $4000 bytes at offset $10 gives "$8000-$BFFF, file offset $10".
std::string part_title(const Segment& segment, uint32_t image_size) {
  if (segment.content == Segment::PrgBank) return bank_title(segment);
  char title[64];
  std::snprintf(title, sizeof title, "$%04X-$%04X, file offset $%X",
                segment.address,
                segment.address + segment.bytes_in(image_size) - 1,
                segment.offset);
  return title;
}

}  // namespace

std::unique_ptr<Output> open_page(platform::Host& host, const Request& request,
                                  const std::string& listing_path,
                                  bool listing_is_direct, Inputs* inputs,
                                  std::string* page_path,
                                  platform::Problem* problem) {
  const std::string beside =
      listing_is_direct ? default_listing_path(request.rom_path.c_str())
                        : listing_path;
  *page_path = without_extension(beside.c_str()) + ".html";
  // The same rules as the listing's: a named output, never an input.
  Request named = request;
  // As a named output, a clash with the ROM gets the general "write over" message rather than the
  // hint to use OUT.
  named.destination = Destination::Out;
  return open_output(host, named, *page_path, inputs, problem, "the HTML page");
}

void write_page_of(Output* output, const Request& request, const Image& image,
                   const std::vector<Listed>& listed,
                   const std::vector<std::vector<LineMark>>& marks,
                   const PrgLog& seen, const PrgLog* hints, int mapper,
                   const std::string& text) {
  Page page;
  page.title = base_name_of(request.rom_path.c_str()) +
               extension_of(request.rom_path);
  page.listing = &text;
  // `page.listing` points at `text`, so the text must outlive write_page.
  page.hinted = hints != nullptr;
  for (size_t i = 0; i < listed.size(); ++i) {
    const Listed& part = listed[i];
    if (part.analysis == nullptr || !holds_code(part.segment)) continue;
    // The byte pointer starts at the segment's file offset in the image. `marks` is indexed like
    // `listed`, so it must have one entry per part.
    page.parts.push_back(MappedPart{part.analysis.get(),
                                    image.view().bytes + part.segment.offset,
                                    seen.of(part.segment, image.size),
                                    hints != nullptr
                                        ? hints->of(part.segment, image.size)
                                        : nullptr,
                                    &marks[i],
                                    part_title(part.segment, image.size)});
  }
  if (request.nes) {
    // The fixed NES registers come first, and then those of the mapper's board, when find_board
    // knows it.
    for (const NesRegister& reg : kNesRegisters) {
      page.registers.push_back(RegisterNote{reg.name, reg.address, reg.what});
    }
    if (const Board* board = find_board(static_cast<uint32_t>(mapper))) {
      for (const BoardRegister& reg : board->registers) {
        page.registers.push_back(RegisterNote{
            reg.name, reg.address,
            std::string("a register of the ") + board->name + " board"});
      }
    }
  }
  write_page(output, page);
}
