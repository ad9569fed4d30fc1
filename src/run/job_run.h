// Running the job the keywords described.
#ifndef QUARNEL_RUN_JOB_RUN_H_
#define QUARNEL_RUN_JOB_RUN_H_

#include "job/job.h"

// Opens the default output when no OUT or APPEND named one, writes the
// listing the flags select and closes the output. False when no image is
// loaded, the named output could not be opened, memory runs out, the
// output would write over the ROM or cannot be created, or the listing
// could not be written; the job's failure cause then says which, and no
// file has been emptied unless the listing had begun.
bool run_job(Job& job);

#endif  // QUARNEL_RUN_JOB_RUN_H_
