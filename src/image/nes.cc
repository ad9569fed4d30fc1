/*
 * Parses an iNES or NES 2.0 header, then lays the file out as segments in file order, putting each
 * PRG bank at the CPU window that the board table's layout gives it. read_nes_header has to
 * succeed before map_nes is called, because map_nes relies on its check that the sizes lie within
 * the image. place_bank then moves one bank of that map and marks again which windows are shared.
 */
#include "image/nes.h"

#include <cstdio>

#include "image/boards.h"

namespace {

const uint32_t kHeaderSize = 16;
const uint32_t kTrainerSize = 512;

// Always returns false, so a caller can return its result directly; `offset` is where the fault
// lies in the file.
bool not_ines(const std::string& path, const char* why, uint32_t offset,
              platform::Problem* problem) {
  char where[64];
  std::snprintf(where, sizeof where, " (offset %u)", offset);
  problem->what = "\"" + path + "\" is not an iNES file";
  problem->reason = std::string(why) + where;
  problem->path = path;
  return false;
}

// NES 2.0 sizes: a 12-bit count of units, or with the top nibble $F, an
// exponent and a multiplier in the low byte.
uint64_t nes2_size(uint8_t low, uint8_t high_nibble, uint64_t unit) {
  // Example: a low byte of 2 with nibble 0 gives 2 units, which is 32768 bytes of PRG.
  if (high_nibble != 0xF) return (uint64_t{high_nibble} << 8 | low) * unit;
  uint32_t exponent = low >> 2;
  // The exponent can reach 63; capping it at 2^40 keeps the shift and the product inside 64 bits.
  // A CHR byte of $F7 with nibble $F has exponent 61, so it gives 1099511627776 bytes, which no
  // 32-bit file holds.
  if (exponent > 40) return uint64_t{1} << 40;  // past any file, no overflow
  return (uint64_t{1} << exponent) * ((low & 3) * 2 + 1);
}

// How a mapper shows PRG: banks of `bank_size`; the last `fixed` of them
// stay at the top of $8000-$FFFF, the others share the window at
// `switched_at`, or with `fixed_first` the first stays at $8000.
struct Layout {
  uint32_t bank_size;
  uint32_t fixed;
  uint32_t switched_at = 0x8000;
  bool fixed_first = false;
};

// An unknown mapper gets 16 KiB banks with the last one fixed, and the false return tells the
// caller the mapper was unknown.
bool layout_of(uint32_t mapper, uint64_t prg_size, Layout* layout) {
  const Board* board = find_board(mapper);
  if (board == nullptr) {
    *layout = Layout{0x4000, 1};
    return false;
  }
  // Where whole_up_to allows it, 48 KiB of PRG becomes one bank of $C000 bytes, which map_nes puts
  // at $10000 - $C000 = $4000.
  if (board->whole_up_to != 0) {
    // NROM-368 and kin: up to 48 KiB, all of it below $10000.
    *layout = prg_size <= 0x4000                ? Layout{0x4000, 1}
              : prg_size <= board->whole_up_to ? Layout{uint32_t(prg_size), 1}
                                                : Layout{0x8000, 1};
    return true;
  }
  *layout = Layout{board->bank_size, board->fixed, board->switched_at,
                   board->fixed_first};
  return true;
}

// A bank smaller than its 32 KiB window shows at $8000 and again at
// $C000; code runs where its reset vector (its last bytes but two) points.
uint32_t mirrored_window(ByteView image, uint32_t offset, uint32_t size) {
  // A bank too small to hold the vectors, or one that runs past the image, falls back to the top
  // of the address space.
  if (size < 6 || uint64_t{offset} + size > image.size) return 0x10000 - size;
  const uint8_t* vector = image.bytes + offset + size - 4;
  uint32_t reset = vector[0] | vector[1] << 8;
  // For a 16 KiB bank, a reset vector of $BF00 lists it at $8000, while $C000 or $7F00 lists it at
  // $C000.
  return reset >= 0x8000 && reset < 0x8000 + size ? 0x8000 : 0x10000 - size;
}

Segment part(uint32_t offset, uint32_t size, Segment::Content content) {
  Segment segment;
  segment.offset = offset;
  segment.size = size;
  segment.content = content;
  return segment;
}

}  // namespace

bool read_nes_header(ByteView image, const std::string& path,
                     NesHeader* header, platform::Problem* problem) {
  const uint8_t* b = image.bytes;
  static const uint8_t kSignature[] = {'N', 'E', 'S', 0x1A};
  // Only as many signature bytes as the file holds are compared, so a three-byte "NES" file passes
  // here and is refused below at offset 3.
  for (uint32_t i = 0; i < 4 && i < image.size; ++i) {
    if (b[i] != kSignature[i]) {
      return not_ines(path, "it does not begin with NES and $1A", 0, problem);
    }
  }
  if (image.size < kHeaderSize) {
    return not_ines(path, "it is shorter than a 16-byte header", image.size,
                    problem);
  }
  header->nes2 = (b[7] & 0x0C) == 0x08;
  header->trainer = (b[6] & 0x04) != 0;
  // A header is archaic when byte 7's version bits are set without meaning NES 2.0, or when any of
  // bytes 12 to 15 is non-zero.
  header->archaic = !header->nes2 && ((b[7] & 0x0C) != 0 || b[12] != 0 ||
                                      b[13] != 0 || b[14] != 0 || b[15] != 0);
  header->mapper = (b[6] >> 4) | (header->archaic ? 0 : b[7] & 0xF0);
  if (header->nes2) {
    header->mapper |= uint32_t{b[8] & 0x0Fu} << 8;
    header->prg_size = nes2_size(b[4], b[9] & 0x0F, 0x4000);
    header->chr_size = nes2_size(b[5], b[9] >> 4, 0x2000);
  } else {
    header->prg_size = uint64_t{b[4]} * 0x4000;
    header->chr_size = uint64_t{b[5]} * 0x2000;
  }
  if (header->prg_size == 0) {
    return not_ines(path, "its header names no PRG ROM", 4, problem);
  }
  // The sum is taken in 64 bits so that huge NES 2.0 sizes cannot wrap; passing this check bounds
  // every size by the image's 32-bit length.
  uint64_t end = kHeaderSize + (header->trainer ? kTrainerSize : 0) +
                 header->prg_size + header->chr_size;
  if (end > image.size) {
    char why[192];
    std::snprintf(why, sizeof why,
                  "its header names %s%llu bytes of PRG and %llu of CHR, but "
                  "the file ends at %u",
                  header->trainer ? "a 512-byte trainer, " : "",
                  static_cast<unsigned long long>(header->prg_size),
                  static_cast<unsigned long long>(header->chr_size),
                  image.size);
    return not_ines(path, why, 4, problem);
  }
  return true;
}

MemoryMap map_nes(const NesHeader& header, ByteView image,
                  bool* known_mapper) {
  MemoryMap map;
  map.segments.push_back(part(0, kHeaderSize, Segment::Header));
  uint32_t offset = kHeaderSize;
  if (header.trainer) {
    map.segments.push_back(part(offset, kTrainerSize, Segment::Trainer));
    offset += kTrainerSize;
  }
  Layout layout;
  *known_mapper = layout_of(header.mapper, header.prg_size, &layout);
  // The value fits in 32 bits because read_nes_header checked it against the image size.
  uint32_t prg_size = static_cast<uint32_t>(header.prg_size);
  // PRG smaller than the layout's bank becomes one bank of its own size, for example 16 KiB on a
  // board with 32 KiB banks.
  uint32_t bank_size = prg_size < layout.bank_size ? prg_size
                                                   : layout.bank_size;
  uint32_t banks = prg_size / bank_size;
  uint32_t fixed = layout.fixed < banks ? layout.fixed : banks;
  for (uint32_t bank = 0; bank < banks; ++bank) {
    Segment segment = part(offset + bank * bank_size, bank_size,
                           Segment::PrgBank);
    segment.bank = bank;
    // UxROM with three 16 KiB banks and one fixed: banks 0 and 1 have from_top 3 and 2, so they
    // are switched at $8000, and bank 2 sits at $10000 - $4000 = $C000. MMC3 with four 8 KiB banks
    // and two fixed puts banks 2 and 3 at $C000 and $E000.
    uint32_t from_top = banks - bank;  // 1 for the last bank
    bool first_fixed = layout.fixed_first && bank == 0;
    segment.switched = from_top > fixed && banks > 1 && !first_fixed;
    segment.address = first_fixed        ? 0x8000
                      : segment.switched ? layout.switched_at
                                         : 0x10000 - from_top * bank_size;
    segment.placed = segment.switched ? kSwitchedHere : kFixedHere;
    // A lone bank of 16 KiB up to 32 KiB shows twice in the window, so its reset vector picks the
    // address where it is listed.
    if (banks == 1 && bank_size < 0x8000 && bank_size >= 0x4000) {
      segment.address = mirrored_window(image, segment.offset, bank_size);
      segment.mirrored = true;
      segment.placed = "mirrored at $8000 and $C000; its reset vector "
                       "points here";
    } else if (banks == 1 && !segment.switched) {
      segment.placed = "the whole PRG";
    }
    map.segments.push_back(segment);
  }
  offset += banks * bank_size;
  // This is true only when PRG is no whole number of banks; for example, 48 KiB split into 32 KiB
  // banks leaves 16 KiB over.
  if (offset < kHeaderSize + (header.trainer ? kTrainerSize : 0) + prg_size) {
    // PRG that is no whole number of banks: the rest as one more.
    uint32_t rest = prg_size - banks * bank_size;
    map.segments.push_back(part(offset, rest, Segment::PrgRest));
    offset += rest;
  }
  if (header.chr_size > 0) {
    map.segments.push_back(
        part(offset, static_cast<uint32_t>(header.chr_size), Segment::Chr));
    offset += static_cast<uint32_t>(header.chr_size);
  }
  if (offset < image.size) {
    map.segments.push_back(part(offset, image.size - offset, Segment::Rest));
  }
  return map;
}

bool place_bank(uint32_t bank, uint32_t address, MemoryMap* map,
                std::string* why) {
  Segment* placed = nullptr;
  for (Segment& segment : map->segments) {
    if (segment.content == Segment::PrgBank && segment.bank == bank) {
      placed = &segment;
    }
  }
  char text[128];
  if (placed == nullptr) {
    std::snprintf(text, sizeof text, "the ROM has no PRG bank %X", bank);
    *why = text;
    return false;
  }
  // Boards switch PRG in 8 KiB steps at the least.
  if (address % 0x2000 != 0 && placed->size >= 0x2000) {
    std::snprintf(text, sizeof text,
                  "$%04X is not on an 8 KiB boundary, where a board can "
                  "show a bank",
                  address);
    *why = text;
    return false;
  }
  // The sum is 64-bit so that an address near the top of 32 bits cannot wrap past the check.
  if (uint64_t{address} + placed->size > 0x10000) {
    std::snprintf(text, sizeof text,
                  "bank %X holds %u bytes, which do not fit below $10000 at "
                  "$%04X",
                  bank, placed->size, address);
    *why = text;
    return false;
  }
  placed->address = address;
  placed->by_hand = true;
  // A bank the user placed is listed at that address alone, not as mirrored.
  placed->mirrored = false;
  placed->placed = "placed here by WINDOW";
  // The reason is set before the banks are marked again; it is neither of the layout's two
  // constants, so mark_shared_windows keeps it while updating `switched` for every PRG bank.
  std::vector<Segment*> banks;
  for (Segment& segment : map->segments) {
    if (segment.content == Segment::PrgBank) banks.push_back(&segment);
  }
  mark_shared_windows(banks);
  return true;
}
