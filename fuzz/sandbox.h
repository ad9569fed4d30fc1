// A file layer for fuzzing: whatever path a command line names, reading
// gives one small fixed image and writing lands in a private directory.
#ifndef QUARNEL_FUZZ_SANDBOX_H_
#define QUARNEL_FUZZ_SANDBOX_H_

namespace sandbox {

// Makes the private directory and writes the fixed image into it.
void set_up();
// Removes the outputs of the previous run.
void clear_outputs();

}  // namespace sandbox

#endif  // QUARNEL_FUZZ_SANDBOX_H_
