#pragma once
// The thread and clock calls of the stream library's workers, through one
// table so that tests can stand in for the console's threads and time.

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::streamplayer {

struct StreamThreadCalls {
  uint32_t (*create_thread)(uint32_t stack_size, uint32_t entry, uint32_t parameter, uint32_t flags,
                            GuestPtr<be_u32> thread_id);
  uint32_t (*resume_thread)(uint32_t handle);
  uint32_t (*suspend_thread)(uint32_t handle);
  uint32_t (*set_thread_priority)(uint32_t handle, int32_t priority);
  uint32_t (*set_thread_processor)(uint32_t handle, uint32_t hardware_thread);
  uint32_t (*wait_for_single_object)(uint32_t handle, uint32_t timeout_ms);
  uint32_t (*close_handle)(uint32_t handle);
  void (*sleep)(uint32_t milliseconds);
  uint32_t (*get_tick_count)();
};

// The console's calls.
const StreamThreadCalls& ConsoleThreadCalls();
// The calls in use; tests replace them and put ConsoleThreadCalls() back.
StreamThreadCalls& StreamThreads();

}  // namespace korvend::streamplayer
