/*
 * Holds what the program says about itself when asked rather than run: the usage text, a version
 * line, and the two tests that recognise a request for them. kUsageText is stored with LF line
 * ends for a console. usage_for_box derives the CR LF form that a message box needs. The caller
 * checks only the first argument with asks_for_help and asks_for_version and then shows one of
 * these texts instead of running a job.
 */
#include "run/usage.h"

#include <cstring>

#include "platform/platform.h"

// Every line, the last included, ends in a single LF; usage_for_box depends on that to produce CR
// LF throughout, and the help test looks for "\r\n  ROM path".
const char kUsageText[] =
    "Usage: quarnel KEYWORD [VALUE] ...\n"
    "Writes one byte range of a ROM image as 6502 assembler source.\n"
    "\n"
    "Keywords, in any case; values are hexadecimal numbers ($C000, C000,\n"
    "0xC000) or paths; OUT - and APPEND - write to standard output:\n"
    "  ROM path      the ROM image to list (read whole)\n"
    "  OUT path      write the listing to this file, replaced when it is "
    "whole\n"
    "  APPEND path   add the listing at the end of this file\n"
    "  R6502         6502 mode, the default\n"
    "  R3000A        R3000A mode: the output is created, nothing is listed\n"
    "  R6502X        6502 mode with the stable unofficial opcodes (LAX, DCP...)\n"
    "  R65C02        65C02 mode: BRA, STZ, (zp)..., RMB0-BBS7, WAI, STP\n"
    "  DATA          one #byte line per byte instead of code\n"
    "  LABEL         SUB, JUMP and BRANCH labels at JSR, JMP and branch "
    "targets\n"
    "  COMMENT       a \";; \" comment column behind every instruction\n"
    "  ADDRESS       address and file offset in the comment column\n"
    "  ORG hex       6502 address of the first listed byte (default 0)\n"
    "  START hex     file offset of the first listed byte (default 0)\n"
    "  FINISH hex    file offset where the listing stops, not listed\n"
    "  CA65          write source that ca65 assembles back to the same bytes\n"
    "  64TASS        write source that 64tass assembles back to the same bytes\n"
    "  ACME          write source that ACME assembles back (up to 64 KiB)\n"
    "  DASM          write source that dasm assembles back (up to 640 KiB)\n"
    "  XA            write source that xa assembles back (about 64 KiB at most)\n"
    "  TRACE         code only where execution reaches; the rest as data\n"
    "  ENTRY hex     one more entry point for TRACE; b:hex in bank b only\n"
    "                (repeatable)\n"
    "  NES           the ROM is an iNES file: list it whole, bank by bank\n"
    "  PRG           the ROM is a load-address file (C64, X16): list it whole\n"
    "  WINDOW b:hex  with NES, list PRG bank b at that address (repeatable)\n"
    "  FRAMES hex    with TRACE, frames run first (default 258, at most 3000)\n"
    "  CDL path      an emulator's code/data log (FCEUX or Mesen) for TRACE\n"
    "  SYMBOLS path  names and comments from a Mesen or FCEUX label file\n"
    "  HINTS path    what the bytes are: code, data, tables, text, names\n"
    "                (repeatable; the later file wins; TRACE)\n"
    "  EXPORT        with NES, write the labels as Mesen and FCEUX files too\n"
    "  HTML          an HTML page of the listing too, with links and a map\n"
    "  ABOUT         show the version and build information\n"
    "\n"
    "Without OUT or APPEND the listing goes beside the ROM with the\n"
    "extension .s (roms/game.nes gives roms/game.s); it never replaces the\n"
    "ROM or another input.\n"
    "\n"
    "Examples:\n"
    "  quarnel ROM game.nes NES TRACE LABEL CA65\n"
    "      a whole cartridge as ca65 source that builds it back (game.s)\n"
    "  quarnel ROM game.nes START 10 FINISH 4010 ORG 8000 LABEL COMMENT\n"
    "  quarnel ROM game.nes START 400A FINISH 4010 ORG FFFA DATA APPEND "
    "bank0.s\n"
    "\n"
    "Exit status: 0 when the job ran, 1 when it failed; the reason goes to\n"
    "standard error. quarnel --version prints the version.\n";

// Joins the fixed version with the host's build date in parentheses, so a test host's fixed date
// gives a predictable line.
std::string version_line(platform::Host& host) {
  return std::string("quarnel 0.8.5.0 (built ") + host.build_date() + ")";
}

// Copies the text byte by byte and puts a CR before each LF. For example, "a\nb\n" becomes
// "a\r\nb\r\n". No existing CR is checked for; kUsageText has none.
std::string usage_for_box() {
  std::string text;
  for (const char* p = kUsageText; *p != '\0'; ++p) {
    if (*p == '\n') text += '\r';
    text += *p;
  }
  return text;
}

// Three exact, case-sensitive spellings are accepted; "--HELP" or "-?" do not match.
bool asks_for_help(const char* argument) {
  return std::strcmp(argument, "--help") == 0 ||
         std::strcmp(argument, "-h") == 0 || std::strcmp(argument, "/?") == 0;
}

// Only this exact spelling counts, so "-v" is not a version request.
bool asks_for_version(const char* argument) {
  return std::strcmp(argument, "--version") == 0;
}
