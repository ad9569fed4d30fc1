// Running the job the keywords described.
#ifndef QUARNEL_JOB_RUN_H_
#define QUARNEL_JOB_RUN_H_

// Opens the default output when none is open, writes the listing the flags
// select and closes the output. False when no image is loaded, the output
// cannot be created or would replace the ROM, or the listing could not be
// written; the job's failure cause then says which.
bool run_job();

#endif  // QUARNEL_JOB_RUN_H_
