#pragma once
// Stand-ins for the console's thread and clock calls of the stream library:
// no thread runs; each call is counted, and a test chooses what fails.

#include "streamplayer/stream_entry.h"
#include "streamplayer/stream_thread_seam.h"

#include <cstdint>
#include <map>
#include <vector>

namespace korvend::streamplayer {

struct FakeThreads {
  uint32_t created = 0;
  uint32_t fail_create_at = 0;  // 1-based call that returns no handle; 0 none
  bool fail_priority = false;
  bool never_ends = false;
  uint32_t waits = 0;
  uint32_t closes = 0;
  uint32_t resumes = 0;
  std::vector<uint32_t> sleeps;
  uint32_t tick = 0;
  std::map<uint32_t, int32_t> priorities;
  std::map<uint32_t, uint32_t> processors;
};

inline FakeThreads gFake;

inline constexpr uint32_t kFakeHandleBase = 0xF0000000;

inline const StreamThreadCalls kFakeThreadCalls = {
    [](uint32_t, uint32_t, uint32_t, uint32_t, GuestPtr<be_u32> id) -> uint32_t {
      if (++gFake.created == gFake.fail_create_at) return 0;
      if (id) *id = gFake.created;
      return kFakeHandleBase + gFake.created;
    },
    [](uint32_t) -> uint32_t { return ++gFake.resumes, 1u; },
    [](uint32_t) -> uint32_t { return 0; },
    [](uint32_t handle, int32_t priority) -> uint32_t {
      gFake.priorities[handle] = priority;
      return gFake.fail_priority ? 0u : 1u;
    },
    [](uint32_t handle, uint32_t processor) -> uint32_t {
      gFake.processors[handle] = processor;
      return 0;
    },
    [](uint32_t, uint32_t) -> uint32_t { return ++gFake.waits, gFake.never_ends ? 258u : 0u; },
    [](uint32_t) -> uint32_t { return ++gFake.closes, 1u; },
    [](uint32_t ms) { gFake.sleeps.push_back(ms); },
    []() -> uint32_t { return gFake.tick; },
};

// Puts the fakes in place for a scope, then the console's calls back.
class FakeThreadScope {
 public:
  // The fake tick count starts at 0: so does the clock's last reading, which
  // an earlier test on the real tick count leaves far ahead of it.
  FakeThreadScope() {
    gFake = FakeThreads{};
    StreamThreads() = kFakeThreadCalls;
    gStreamEntryState->clock_last = 0u;
    gStreamEntryState->clock_wraps = 0u;
  }
  ~FakeThreadScope() { StreamThreads() = ConsoleThreadCalls(); }
};

}  // namespace korvend::streamplayer
