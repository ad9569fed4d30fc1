// Every byte of the range as code: the analysis of a listing without
// tracing.
#ifndef QUARNEL_ANALYSIS_SWEEP_H_
#define QUARNEL_ANALYSIS_SWEEP_H_

#include "analysis/analysis.h"
#include "image/byte_view.h"
#include "image/memory_map.h"

// Decodes the segment from its first byte, instruction after instruction,
// while one starts below its end and inside the image; an instruction that
// starts there but runs past the image is still marked as one (a listing
// shows or cuts it). With `labels`, every target of a JSR, JMP or branch
// is labelled. Throws std::bad_alloc when memory runs out.
Analysis sweep(ByteView image, const Segment& segment, bool labels,
               InstructionSet set);

#endif  // QUARNEL_ANALYSIS_SWEEP_H_
