#include "run/job_run.h"

#include <cerrno>
#include <memory>
#include <new>
#include <string>

#include "analysis/sweep.h"
#include "analysis/trace.h"
#include "base/output.h"
#include "base/text.h"
#include "image/image.h"
#include "image/memory_map.h"
#include "image/names.h"
#include "listing/code_listing.h"
#include "listing/data_listing.h"

namespace {

using platform::naming;
using platform::Problem;

bool fail(Problem* problem, const std::string& what) {
  *problem = Problem();
  problem->what = what;
  return false;
}

std::string output_path(const Request& request, const Image& image) {
  return request.destination == Destination::Default
             ? default_listing_path(image.path.c_str())
             : request.output_path;
}

// The output is compared with the ROM by identity, however the path spells
// it; when either identity cannot be read, nothing is written.
bool keeps_the_image(platform::Host& host, const Request& request,
                     const Image& image, const std::string& path,
                     Problem* problem) {
  bool exists = false;
  platform::FileIdentity identity{};
  Problem unknown = image.identity_problem;
  if (!image.identity_known ||
      !host.identify(path.c_str(), &exists, &identity, &unknown)) {
    *problem = unknown;
    problem->what = naming("cannot tell whether", path) + " is the ROM image";
    if (problem->error == 0 && problem->reason.empty()) problem->error = EIO;
    return false;
  }
  if (!exists || !(identity == image.identity)) return true;
  if (request.destination == Destination::Default) {
    return fail(problem, naming("the listing", path) +
                             " would replace the ROM image; name it with OUT");
  }
  return fail(problem, naming("the listing would write over the ROM image",
                              image.path) +
                           "; choose another " + request.output_keyword());
}

std::unique_ptr<Output> open_output(platform::Host& host,
                                    const Request& request,
                                    const std::string& path,
                                    Problem* problem) {
  bool append = request.destination == Destination::Append;
  // The buffer first: nothing that needs memory comes after the opening.
  std::unique_ptr<char[]> buffer = Output::make_buffer();
  std::unique_ptr<platform::OutputFile> file =
      host.open_output(path.c_str(), append, problem);
  if (file == nullptr) {
    problem->what = append ? naming("cannot open", path) + " for appending"
                           : naming("cannot create", path);
    if (problem->error == 0 && problem->reason.empty()) problem->error = EIO;
    return nullptr;
  }
  return std::unique_ptr<Output>(
      new Output(std::move(file), std::move(buffer)));
}

// ca65 places code at 24-bit addresses: every listed byte must have one.
bool fits_ca65(const Segment& segment, uint32_t image_size) {
  return uint64_t{segment.address} + segment.bytes_in(image_size) <=
             uint64_t{kLastCa65Address} + 1 &&
         segment.address <= kLastCa65Address;
}

// A range that lists nothing is most often a FINISH left out.
void warn_if_empty(platform::Host& host, const Request& request) {
  if (!request.lists_anything() || request.start < request.finish) return;
  host.explain(format_text("the range is empty (START %X, FINISH %X); give "
                           "FINISH, e.g. FINISH 4010",
                           request.start, request.finish)
                   .c_str());
}

// Runs `stage`; when memory runs out there, fails with `what`.
template <typename Stage>
bool within_memory(const char* what, Problem* problem, Stage stage) {
  try {
    return stage();
  } catch (const std::bad_alloc&) {
    return fail(problem, what);
  }
}

void write_listing(Output* output, const Request& request, const Image& image,
                   const Segment& segment, const Analysis* analysis) {
  const Dialect& dialect = request.ca65 ? kCa65Dialect : kListingDialect;
  if (request.data) {
    list_data(output, image.view(), segment, dialect);
  } else if (analysis != nullptr) {
    list_code(output, image.view(), *analysis, dialect,
              ListingOptions{request.labels, request.comments,
                             request.addresses});
  }
}

}  // namespace

bool run_job(platform::Host& host, const Request& request, Problem* problem) {
  if (!request.rom_given) return fail(problem, "no ROM keyword was given");
  Image image;
  if (!within_memory(
          naming("not enough memory for the ROM image", request.rom_path)
              .c_str(),
          problem, [&] {
            return load_image(host, request.rom_path.c_str(), &image, problem);
          })) {
    return false;
  }
  MemoryMap map = map_range(request.start, request.finish, request.org);
  const Segment& segment = map.segments[0];
  if (request.ca65 && request.lists_anything() &&
      !fits_ca65(segment, image.size)) {
    return fail(problem, "CA65 cannot place addresses past $FFFFFF");
  }
  std::unique_ptr<Analysis> analysis;
  if (request.lists_code() &&
      !within_memory("not enough memory for the analysis of this range",
                     problem, [&] {
                       analysis.reset(new Analysis(
                           request.trace
                               ? trace(image.view(), segment, request.entries,
                                       request.labels)
                               : sweep(image.view(), segment, request.labels)));
                       return true;
                     })) {
    return false;
  }
  warn_if_empty(host, request);
  std::string path = output_path(request, image);
  if (!keeps_the_image(host, request, image, path, problem)) return false;
  std::unique_ptr<Output> output;
  if (!within_memory("not enough memory to run this job", problem, [&] {
        output = open_output(host, request, path, problem);
        return output != nullptr;
      })) {
    return false;
  }
  write_listing(output.get(), request, image, segment, analysis.get());
  if (output->close(problem)) return true;
  problem->what = naming("cannot write", path);
  return false;
}
