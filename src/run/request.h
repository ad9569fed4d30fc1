// What the keywords asked for: the first record of a run.
#ifndef QUARNEL_RUN_REQUEST_H_
#define QUARNEL_RUN_REQUEST_H_

#include <cstdint>
#include <string>
#include <vector>

#include "cpu/opcode_table.h"
#include "listing/dialect.h"

// R6502X decodes the stable unofficial opcodes as well.
enum class Mode : uint8_t { R6502, R3000A, R6502X, R65C02 };

// Where the listing goes: beside the ROM, or the last OUT or APPEND.
enum class Destination : uint8_t { Default, Out, Append };

struct Request {
  Mode mode = Mode::R6502;  // R3000A lists nothing
  bool data = false;
  bool labels = false;
  bool comments = false;
  bool addresses = false;
  // The assembler whose source the listing is (one of kAssemblerDialects;
  // the last of their keywords counts), or null for the listing's own
  // notation.
  const Dialect* assembler = nullptr;
  bool trace = false;             // code only where execution reaches
  bool nes = false;               // the ROM is an iNES file, listed whole
  // The ROM is a load-address file (C64, Commander X16): its first two
  // bytes are the address of the rest, listed whole.
  bool prg = false;
  bool export_labels = false;     // label files for the emulators too
  bool html = false;              // an HTML page of the listing too
  bool range_given = false;       // START, FINISH or ORG was given
  std::string log_path;           // a code/data log (CDL), or empty
  std::vector<std::string> symbol_paths;  // label files (SYMBOLS)
  std::vector<std::string> hint_paths;    // hints files (HINTS), in order
  std::vector<uint32_t> entries;  // more entry points, CPU addresses
  // A PRG bank and a CPU address: WINDOW's banks the user placed, in the
  // order given, and ENTRY's entry points in one bank.
  struct Window {
    uint32_t bank;
    uint32_t address;
  };
  std::vector<Window> windows;
  std::vector<Window> bank_entries;
  // With TRACE: frames of the program's run (on the NES board, or on 64
  // KiB of RAM), each at most this many instructions long (FRAMES).
  uint32_t frames = 600;
  uint32_t start = 0;   // file offset of the first listed byte
  uint32_t finish = 0;  // the listing stops here
  uint32_t org = 0;     // address of the byte at `start`
  bool rom_given = false;
  std::string rom_path;  // the last ROM's
  Destination destination = Destination::Default;
  std::string output_path;  // the last OUT's or APPEND's

  bool lists_code() const { return !data && mode != Mode::R3000A; }
  InstructionSet instruction_set() const {
    return mode == Mode::R6502X   ? InstructionSet::WithUnofficial
           : mode == Mode::R65C02 ? InstructionSet::Cmos65C02
                                  : InstructionSet::Documented;
  }
  bool lists_anything() const { return data || lists_code(); }
  // Names and comments of the user's: label files or hints.
  bool users_names() const {
    return !symbol_paths.empty() || !hint_paths.empty();
  }
  // The keyword that named the output, for messages; "" by default.
  const char* output_keyword() const {
    return destination == Destination::Out      ? "OUT"
           : destination == Destination::Append ? "APPEND"
                                                : "";
  }

  // Source an assembler takes back.
  bool assembles() const { return assembler != nullptr; }
  // The notation the listing is written in.
  const Dialect& dialect() const {
    return assembler != nullptr ? *assembler : kListingDialect;
  }
};

#endif  // QUARNEL_RUN_REQUEST_H_
