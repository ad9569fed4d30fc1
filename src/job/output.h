// The output writer: every piece of listing text reaches the file here.
#ifndef QUARNEL_JOB_OUTPUT_H_
#define QUARNEL_JOB_OUTPUT_H_

#include <cstdio>

#include "job/job.h"

// Formats one piece and appends exactly its bytes, without terminator or
// line-end translation, after every piece emitted before. Pieces reach the
// file in call order by the time the stream is closed through this module.
// A null stream writes nothing. Write failures stay on the stream (ferror)
// for close_output to find.
void emit(FILE* stream, const char* format, ...)
    __attribute__((format(printf, 2, 3)));

// Writes out what `stream` still has pending, then closes it; returns
// what fclose returns.
int close_stream(FILE* stream);

// Makes `stream` (or none) the job's output, closing the one it replaces.
void replace_output(Job& job, FILE* stream);

// Closes the job's output. False when any write, the flush or the close
// failed; `error` then holds the system's error code.
bool close_output(Job& job, int* error);

#endif  // QUARNEL_JOB_OUTPUT_H_
