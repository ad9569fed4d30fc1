/*
 * Tells FCEUX from Mesen CDLv2 logs by magic and exact size, keeps each PRG byte's code, data and
 * entry bits, and for Mesen compares the stored CRC with one computed over the given ROM.
 */
#include "image/code_data_log.h"

#include <cstdio>
#include <cstring>

namespace {

const char kMesenMagic[] = "CDLv2";
const uint32_t kMesenHeader = kMesenLogHeader;

}  // namespace

uint32_t crc32_of(ByteView bytes) {
  uint32_t crc = 0xFFFFFFFF;
  for (uint32_t i = 0; i < bytes.size; ++i) {
    crc ^= bytes.bytes[i];
    for (int bit = 0; bit < 8; ++bit) {
      // The mask 0u - (crc & 1) is all ones when the low bit is set, so the reflected polynomial
      // is XORed in only then, without a branch.
      crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
  }
  return ~crc;
}

bool read_code_data_log(ByteView file, const std::string& path, uint32_t prg,
                        uint32_t chr, ByteView rom, CodeDataLog* log,
                        platform::Problem* problem) {
  uint64_t logged = uint64_t{prg} + chr;
  bool mesen = file.size >= kMesenHeader &&
               std::memcmp(file.bytes, kMesenMagic, 5) == 0;
  uint64_t expected = logged + (mesen ? kMesenHeader : 0);
  // Any size other than the exact expected one is refused; the CHR flags are counted here but
  // never read.
  if (file.size != expected) {
    char why[160];
    std::snprintf(why, sizeof why,
                  "it holds %u bytes, but a %s log of this ROM holds %llu",
                  file.size, mesen ? "Mesen CDLv2" : "FCEUX",
                  static_cast<unsigned long long>(expected));
    problem->what = platform::naming("cannot use the code/data log", path);
    problem->reason = why;
    problem->path = path;
    return false;
  }
  const uint8_t* flags = file.bytes + (mesen ? kMesenHeader : 0);
  log->format = mesen ? "Mesen CDLv2" : "FCEUX";
  log->prg.resize(prg);
  for (uint32_t i = 0; i < prg; ++i) {
    uint8_t bits = flags[i] & (kLoggedCode | kLoggedData);
    // Mesen's 0x04 and 0x08 flags both become kLoggedEntry.
    if (mesen && (flags[i] & 0x0C) != 0) bits |= kLoggedEntry;
    log->prg[i] = bits;
  }
  if (mesen) {
    const uint8_t* c = file.bytes + 5;
    // The CRC sits in bytes 5 to 8, little-endian; an FCEUX log leaves crc_matches at its default.
    uint32_t crc = c[0] | c[1] << 8 | c[2] << 16 | uint32_t{c[3]} << 24;
    log->crc_matches = crc == crc32_of(rom);
  }
  return true;
}
