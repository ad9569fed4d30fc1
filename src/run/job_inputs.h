// What a job reads besides the ROM: the map of the file, the code/data
// log and the label files, each a job input that no output may replace.
#ifndef QUARNEL_RUN_JOB_INPUTS_H_
#define QUARNEL_RUN_JOB_INPUTS_H_

#include <vector>

#include "analysis/cartridge.h"
#include "image/image.h"
#include "image/memory_map.h"
#include "listing/symbols.h"
#include "listing/user_names.h"
#include "platform/platform.h"
#include "run/job_steps.h"
#include "run/request.h"

// The bytes of a load-address file's address.
constexpr uint32_t kLoadAddressSize = 2;

// With PRG: the range from the file's third byte (or START, FINISH), at
// the address its first two bytes give. Fails for a file of 2 bytes or
// fewer.
bool read_load_address(platform::Host& host, const Image& image,
                       Request* request, platform::Problem* problem);

// The map of the file: one range, or with NES every part of an iNES file
// (`mapper` set); WINDOW applied.
bool map_image(platform::Host& host, const Request& request,
               const Image& image, MemoryMap* map, int* mapper,
               platform::Problem* problem);

// The code/data log CDL names, where one is named.
bool load_log(platform::Host& host, const Request& request, const Image& image,
              const MemoryMap& map, PrgLog* log, Inputs* inputs,
              platform::Problem* problem);

// The users' names of every SYMBOLS file, then those `hinted`, placed at
// the listed segments.
bool load_names(platform::Host& host, const Request& request,
                const Image& image, const std::vector<Listed>& listed,
                int mapper, const std::vector<Symbol>& hinted,
                UserNames* names, Inputs* inputs, platform::Problem* problem);

#endif  // QUARNEL_RUN_JOB_INPUTS_H_
