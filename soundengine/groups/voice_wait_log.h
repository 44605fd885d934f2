#pragma once
// The log of a wait for a group voice to end: a halted voice always ends,
// so the waits have no time-out, but a wait that lasts says so once a
// second with the voice's ids and state.

#include <chrono>
#include <cstdint>

namespace korvend::soundengine {

struct VoiceWaitLog {
  std::chrono::steady_clock::time_point nextLine;
};

// Starts the log of a wait that begins now.
VoiceWaitLog StartVoiceWaitLog();
// Writes a line naming the voice when a second has passed since the wait
// began or since the last line; answers whether it wrote one.
bool LogVoiceWaitIfDue(VoiceWaitLog& log, uint32_t voice);

}  // namespace korvend::soundengine
