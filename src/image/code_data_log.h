// Code/data logs that emulators write while a game runs: which bytes ran
// as code and which were read as data.
#ifndef QUARNEL_IMAGE_CODE_DATA_LOG_H_
#define QUARNEL_IMAGE_CODE_DATA_LOG_H_

#include <cstdint>
#include <string>
#include <vector>

#include "image/byte_view.h"
#include "platform/problem.h"

// What a Mesen CDLv2 log holds before its flags: the magic and the CRC.
constexpr uint32_t kMesenLogHeader = 9;

// What a log says of one PRG byte, whatever format it came in.
enum LoggedAs : uint8_t {
  kLoggedCode = 1,   // ran as (part of) an instruction
  kLoggedData = 2,   // read as data
  kLoggedEntry = 4,  // a jump target or a subroutine's entry
  kRanJumpTarget = 8,  // a run jumped here through memory (JMP (ptr))
};

struct CodeDataLog {
  const char* format = "";     // "FCEUX" or "Mesen CDLv2"
  std::vector<uint8_t> prg;    // LoggedAs bits, one per PRG byte
  bool crc_matches = true;     // Mesen: the log was made of this ROM
};

// Reads a log of `file` (the log's bytes, from `path`): FCEUX's (one byte
// per PRG byte, then one per CHR byte: bit 0 code, bit 1 data) or Mesen's
// CDLv2 ("CDLv2", the CRC32 of PRG and CHR, then the same bytes: 0x01
// code, 0x02 data, 0x04 jump target, 0x08 subroutine entry). `prg` and
// `chr` are the ROM's sizes; `rom` its PRG and CHR, for the CRC. False,
// with a problem naming the file, when the size fits neither format.
bool read_code_data_log(ByteView file, const std::string& path, uint32_t prg,
                        uint32_t chr, ByteView rom, CodeDataLog* log,
                        platform::Problem* problem);

// The CRC-32 (IEEE) of `bytes`.
uint32_t crc32_of(ByteView bytes);

#endif  // QUARNEL_IMAGE_CODE_DATA_LOG_H_
