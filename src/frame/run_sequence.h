// The one straight sequence of a run.
#ifndef QUARNEL_FRAME_RUN_SEQUENCE_H_
#define QUARNEL_FRAME_RUN_SEQUENCE_H_

// The failure message, shown when the job fails.
extern const char kFailureMessage[];

// Makes the job, the argument list and the host facts reachable, then
// gathers the host facts.
void wire_records();

// Runs one job from `command_line` (the arguments after the program name)
// and returns the exit code: 0 for an empty line or a job that ran, 1 when
// the job failed and the failure message was shown.
int run_quarnel(const char* command_line);

#endif  // QUARNEL_FRAME_RUN_SEQUENCE_H_
