#pragma once
// The log of a wait for a sound instance's voices to end: a stopped voice
// always ends, so the waits have no time-out, but each round sleeps a
// millisecond outside the lock and a wait that lasts says so once a second
// with the instance's id.

#include <chrono>
#include <cstdint>

namespace korvend::soundengine {

inline constexpr auto kInstanceWaitPause = std::chrono::milliseconds(1);

struct InstanceWaitLog {
  std::chrono::steady_clock::time_point nextLine;
};

// Starts the log of a wait that begins now.
InstanceWaitLog StartInstanceWaitLog();
// Writes a line naming the instance when a second has passed since the
// wait began or since the last line; answers whether it wrote one.
bool LogInstanceWaitIfDue(InstanceWaitLog& log, uint32_t instance);
// One pause between two rounds of a wait (the caller holds no lock).
void PauseInstanceWait();

}  // namespace korvend::soundengine
