// Names and comments from the label files users keep in emulators.
#ifndef QUARNEL_LISTING_SYMBOLS_H_
#define QUARNEL_LISTING_SYMBOLS_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "image/byte_view.h"
#include "platform/problem.h"

// No label file is larger: a larger one is refused before it is read.
constexpr size_t kLargestLabelFile = 64u << 20;

struct Symbol {
  enum Space : uint8_t {
    Prg,      // `where` is an offset into PRG ROM
    Address,  // a CPU address, in `page` when page >= 0
    Ram,      // a CPU address outside the ROM: RAM, registers
    Nowhere,  // a type of line no listing can use
  };
  Space space = Address;
  uint32_t where = 0;
  int page = -1;  // an FCEUX page of 16 KiB of PRG, or -1
  int file = 0;  // which of the job's label files, counted from 0
  int line = 0;  // in that file, counted from 1
  std::string name;  // valid for ca65; may be empty (a comment only)
  std::string comment;
};

// Reads a Mesen label file (.mlb: "P:offset:name[:comment]" for PRG,
// "R:", "G:" and "S:" for RAM, registers and save RAM) or an FCEUX name
// list (.nl: "$C000#name#comment", "$C008/10#table#"; "game.nes.3.nl" is
// page 3, "game.nes.ram.nl" RAM). Names are made valid for ca65. False,
// with a problem that names the file and the line, for a line it cannot
// read or a name longer than 255 characters.
bool read_symbols(ByteView file, const std::string& path,
                  std::vector<Symbol>* symbols, platform::Problem* problem);

// `name` as ca65 takes it: letters, digits and "_", no digit first, and
// no mnemonic or register name.
std::string valid_name(const std::string& name);

// `text` as one line of a comment: no line ends, no tabs, nothing that
// ends a comment.
std::string plain_comment(const std::string& text);

#endif  // QUARNEL_LISTING_SYMBOLS_H_
