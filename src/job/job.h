// The one disassembly job of a run.
#ifndef QUARNEL_JOB_JOB_H_
#define QUARNEL_JOB_JOB_H_

#include <cstdint>
#include <memory>
#include <string>

#include "base/output.h"
#include "platform/platform.h"

// Offsets are byte positions in the ROM image, addresses 6502 addresses;
// both are unsigned 32-bit and do not wrap at $FFFF. The run that creates
// a job owns it and everything it holds.
struct Job {
  std::unique_ptr<Output> output;      // open output, or none
  std::unique_ptr<uint8_t[]> image;    // the whole ROM file, or none
  int32_t image_size = 0;              // no pass reads at or past it
  std::unique_ptr<char[]> output_dir;  // directory of the ROM
  std::unique_ptr<char[]> base_name;   // ROM name without extension
  uint32_t start = 0;                  // next offset to list
  uint32_t finish = 0;                 // listing stops here
  uint32_t cursor = 0;                 // offset being decoded
  uint32_t org = 0;                    // address of the byte at cursor
  uint8_t opcode = 0;
  uint8_t prev_opcode = 0;
  int32_t loaded = 0;  // the last ROM load succeeded
  int32_t mode_6502 = 0;
  int32_t mode_r3000a = 0;
  int32_t data_mode = 0;
  int32_t labels = 0;
  int32_t comments = 0;
  int32_t addresses = 0;
  int32_t ca65 = 0;  // CA65: source that ca65 assembles back to the bytes
  uint32_t branch_count = 0;
  uint32_t jump_count = 0;
  uint32_t subroutine_count = 0;
  std::unique_ptr<uint32_t[]> branch_targets;      // branch_count entries
  std::unique_ptr<uint32_t[]> jump_targets;        // jump_count entries
  std::unique_ptr<uint32_t[]> subroutine_targets;  // subroutine_count entries
  // The loaded file as the user named it and as the disk knows it, so that
  // no output ever replaces it.
  std::string image_path;
  platform::FileIdentity image_identity = {};
  int image_identity_error = 0;  // why the identity is unknown, or 0
  // The last OUT or APPEND: its keyword and path, or none when the listing
  // goes to the default output. Nothing is opened before the job runs.
  const char* output_keyword = nullptr;
  std::string output_path;
  // Why the job cannot run, for the line before the failure message.
  std::string failure_cause;
};

// Closes the output if open, releases the image and clears every flag,
// position, count and cause. Keeps output_dir, base_name and the target
// arrays.
void reset_job(Job& job);

#endif  // QUARNEL_JOB_JOB_H_
