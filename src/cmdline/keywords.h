// The keyword interpreter: the command line turned into the job.
#ifndef QUARNEL_CMDLINE_KEYWORDS_H_
#define QUARNEL_CMDLINE_KEYWORDS_H_

// Walks every argument of `text` once, each tested as a keyword in its own
// step, and changes the program-wide job accordingly. Reports nothing.
void parse_keywords(const char* text);

#endif  // QUARNEL_CMDLINE_KEYWORDS_H_
