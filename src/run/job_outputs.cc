/*
 * Opens the job's outputs so that none lands on an input or on another output. open_output asks
 * the host to open each path against the guard in `inputs`, records every output it opens, and
 * turns a clash the guard reports into a message naming the file and its role. open_exports builds
 * the texts of the label files and the hints file, then opens each of them through open_output, in
 * order. Call open_output for the listing before the exports, so that they are checked against it.
 */
#include "run/job_outputs.h"

#include "listing/hints_export.h"
#include <cerrno>

#include "base/text.h"
#include "image/names.h"

using platform::naming;
using platform::Problem;

namespace {

// The message says "the ROM image" when the ROM is the only input, and "one of the job's inputs"
// otherwise. An error or reason the host already set is kept. EIO is added only where there is
// neither, so the problem always carries a cause. Always returns false, so callers can return its
// result.
bool cannot_tell(const Inputs& inputs, const std::string& path,
                 Problem* problem) {
  problem->what = naming("cannot tell whether", path) +
                  (inputs.paths.size() > 1 ? " is one of the job's inputs"
                                           : " is the ROM image");
  problem->aftermath.clear();
  if (problem->error == 0 && problem->reason.empty()) problem->error = EIO;
  return false;
}

// Why the output may not be opened: it is an input or another output, or
// cannot be told.
bool refuse(const Request& request, const Inputs& inputs,
            const std::string& path, const char* what, Problem* problem) {
  // `clash` indexes `inputs.roles`/`paths`, and `output` indexes `output_roles`/`output_paths`; a
  // negative value means no clash of that kind.
  int clash = inputs.guard.clash;
  int output = inputs.guard.output_clash;
  // A clash with an earlier output is reported first, even where an input also clashes.
  if (output >= 0) {
    return fail(problem,
                naming((std::string(what) + " would write over " +
                        inputs.output_roles[output])
                           .c_str(),
                       inputs.output_paths[output]) +
                    "; choose another " + request.output_keyword());
  }
  // Reached when the guard could not tell (`unknown`) and found no clash.
  if (clash < 0) return cannot_tell(inputs, path, problem);
  // Index 0 is the ROM image. Only a default path, which the user did not name, gets the hint to
  // use OUT. Named destinations fall through to the general message.
  if (clash == 0 && request.destination == Destination::Default) {
    return fail(problem, naming("the listing", path) +
                             " would replace the ROM image; name it with OUT");
  }
  return fail(problem, naming((std::string(what) + " would write over the " +
                               inputs.roles[clash])
                                  .c_str(),
                              inputs.paths[clash]) +
                           "; choose another " + request.output_keyword());
}

}  // namespace

std::unique_ptr<Output> open_output(platform::Host& host,
                                    const Request& request,
                                    const std::string& path, Inputs* inputs,
                                    Problem* problem, const char* what) {
  // The stored problem keeps the host's error and reason, and cannot_tell replaces only its
  // wording.
  if (!inputs->all_known) {
    *problem = inputs->unknown;
    cannot_tell(*inputs, path, problem);
    return nullptr;
  }
  *problem = Problem();
  bool append = request.destination == Destination::Append;
  // The buffer first: nothing that needs memory comes after the opening.
  std::unique_ptr<char[]> buffer = Output::make_buffer();
  std::unique_ptr<platform::OutputFile> file =
      host.open_output(path.c_str(), append, &inputs->guard, problem);
  if (file != nullptr) {
    // Recording the role and path lets a later call's guard report `output_clash` as an index into
    // these two lists.
    inputs->output_roles.push_back(what);
    inputs->output_paths.push_back(path);
    return std::unique_ptr<Output>(
        new Output(std::move(file), std::move(buffer)));
  }
  // A refusal by the guard takes precedence over whatever the host put in `problem`.
  if (inputs->guard.clash >= 0 || inputs->guard.output_clash >= 0 ||
      inputs->guard.unknown) {
    refuse(request, *inputs, path, what, problem);
    return nullptr;
  }
  // Keeps a message the host wrote, and falls back to a generic one that depends on the mode.
  if (problem->what.empty()) {
    problem->what = append ? naming("cannot open", path) + " for appending"
                           : naming("cannot create", path);
  }
  if (problem->error == 0 && problem->reason.empty()) problem->error = EIO;
  return nullptr;
}

namespace {

// The label files of an NES listing, for the emulators.
std::vector<ExportedFile> label_files(platform::Host& host,
                                      const Request& request,
                                      const std::vector<Listed>& listed,
                                      const UserNames& names,
                                      const std::string& beside) {
  std::vector<ExportedBank> banks;
  uint32_t prg_first = 0;
  // Only analysed PRG banks export labels. The file offset of the first one goes to export_labels
  // as `prg_first`.
  for (size_t i = 0; i < listed.size(); ++i) {
    const Listed& part = listed[i];
    if (part.segment.content != Segment::PrgBank || part.analysis == nullptr) {
      continue;
    }
    if (banks.empty()) prg_first = part.segment.offset;
    // `names.per_segment` is read by position in `listed`, so it must hold one entry per part. An
    // unswitched bank is passed as bank -1.
    banks.push_back(ExportedBank{
        part.analysis.get(), &names.per_segment[i],
        part.segment.switched ? static_cast<int>(part.segment.bank) : -1});
  }
  std::string rom_file = base_name_of(request.rom_path.c_str()) +
                         extension_of(request.rom_path);
  // The ROM's file name is joined to the listing's folder, not to the ROM's own folder.
  std::vector<ExportedFile> files = export_labels(
      banks, prg_first, names.elsewhere, without_extension(beside.c_str()),
      directory_of(beside.c_str()) + platform::kPathSeparator + rom_file);
  // The predicate tells whether a file already exists at `path`, by opening it for reading and
  // closing it again; a failed open or close counts as no file.
  drop_empty_new_files(&files, [&](const std::string& path) {
    Problem ignored;
    FILE* old = host.open_for_reading(path.c_str(), &ignored);
    return old != nullptr && std::fclose(old) == 0;
  });
  return files;
}

// What the analysis decided, as hints to correct and read back.
ExportedFile hints_file(const Request& request, const std::vector<Listed>& listed,
                        const UserNames& names, const PrgLog& seen,
                        uint32_t image_size, const std::string& beside) {
  std::vector<HintedSegment> segments;
  for (size_t i = 0; i < listed.size(); ++i) {
    const Listed& part = listed[i];
    // An untraced analysis has no decisions to hint, so it is skipped.
    if (part.analysis == nullptr || !part.analysis->traced()) continue;
    int bank = request.nes && part.segment.content == Segment::PrgBank
                   ? static_cast<int>(part.segment.bank)
                   : -1;
    // Unlike label_files, this checks the size of `names.per_segment` and passes null past its
    // end.
    segments.push_back(HintedSegment{
        part.analysis.get(),
        i < names.per_segment.size() ? &names.per_segment[i] : nullptr, bank,
        seen.of(part.segment, image_size)});
  }
  return ExportedFile{without_extension(beside.c_str()) + ".hints",
                      export_hints(segments)};
}

}  // namespace

bool open_exports(platform::Host& host, const Request& request,
                  const std::vector<Listed>& listed,
                  const UserNames& names, const PrgLog& seen,
                  uint32_t image_size, const std::string& listing_path,
                  bool listing_is_direct, Inputs* inputs,
                  std::vector<ExportedFile>* exports,
                  std::vector<std::unique_ptr<Output>>* outputs,
                  Problem* problem) {
  if (!request.export_labels) return true;
  // Only code listings export: a data listing, or one that lists no code, is ignored with a note
  // and still succeeds.
  const bool code = request.lists_code() && !request.data;
  if (!code || (!request.nes && !request.trace)) {
    host.explain("EXPORT writes the labels of NES code listings and the "
                 "hints of traced ones; ignored");
    return true;
  }
  // A listing sent to a device, a FIFO or a stream has no place to stand
  // beside: the label files go where its default listing would.
  const std::string& beside =
      listing_is_direct ? default_listing_path(request.rom_path.c_str())
                        : listing_path;
  // The NES label files replace any texts already in `exports`; the hints file is then appended
  // after them.
  if (request.nes) *exports = label_files(host, request, listed, names, beside);
  if (request.trace) {
    exports->push_back(
        hints_file(request, listed, names, seen, image_size, beside));
  }
  for (const ExportedFile& file : *exports) {
    // The same rules as the listing's: a named output, never an input.
    Request named = request;
    named.destination = Destination::Out;
    outputs->push_back(open_output(host, named, file.path, inputs, problem,
                                   "the exported labels"));
    // Stops at the first file that cannot be opened. Outputs opened before it stay in `outputs`,
    // and `problem` says why.
    if (outputs->back() == nullptr) return false;
  }
  return true;
}

