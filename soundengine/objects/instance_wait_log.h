#pragma once
// The wait for a sound instance's voices to end: a stopped voice always
// ends, so the wait has no time-out, but each round pauses a millisecond
// (outside every lock, so the render side can finish the voices) and a wait
// that lasts says so once a second with the instance's id and state.

#include <chrono>
#include <cstdint>

namespace korvend::soundengine {

struct InstanceWaitLog {
  std::chrono::steady_clock::time_point nextLine;
};

// Starts the log of a wait that begins now.
InstanceWaitLog StartInstanceWaitLog();
// Sleeps a millisecond, then writes a line naming the instance when a
// second has passed since the wait began or since the last line; answers
// whether it wrote one.
bool PauseInstanceWait(InstanceWaitLog& log, uint32_t instance);

}  // namespace korvend::soundengine
