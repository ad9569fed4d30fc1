#include "testing/recording_host.h"

#include <cstring>

RecordingHost::RecordingHost() { platform::install_host(this); }

RecordingHost::~RecordingHost() { platform::install_host(nullptr); }

void RecordingHost::message_box(const char* caption, const char* text) {
  boxes.push_back(Box{caption, text});
}

void RecordingHost::explain(const char* text) {
  explanations.push_back(text);
}

void RecordingHost::computer_name(char* buffer, uint32_t* size) {
  if (name.size() + 1 > *size) return;
  std::memcpy(buffer, name.c_str(), name.size() + 1);
  *size = static_cast<uint32_t>(name.size());
}
