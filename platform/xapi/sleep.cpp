/*
 * Yields or sleeps on the calling thread.
 */
#include "platform/xapi/sleep.h"

#include "platform/xapi/thread_object.h"

#include <chrono>
#include <thread>

namespace korvend::xapi {

void Sleep(uint32_t milliseconds) {
  if (milliseconds == 0) {
    std::this_thread::yield();
    return;
  }
  // A pending suspension is served first, so the full time is still slept after the resume.
  CurrentThread().WaitWhileSuspended();
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace korvend::xapi
