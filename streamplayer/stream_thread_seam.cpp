/*
 * Collects the console's thread calls in a table of function pointers. Library code calls through
 * StreamThreads, whose entries can be replaced; ConsoleThreadCalls gives the unchanged table to
 * restore from.
 */
#include "streamplayer/stream_thread_seam.h"

#include "platform/xapi/close_handle.h"
#include "platform/xapi/performance_counter.h"
#include "platform/xapi/sleep.h"
#include "platform/xapi/thread_control.h"
#include "platform/xapi/thread_create.h"
#include "platform/xapi/wait.h"

namespace korvend::streamplayer {
namespace {

// Fills in 0 for the first argument of CreateThread, which the table's callers do not pass.
uint32_t CreateConsoleThread(uint32_t stack_size, uint32_t entry, uint32_t parameter, uint32_t flags,
                             GuestPtr<be_u32> thread_id) {
  return xapi::CreateThread(0, stack_size, entry, parameter, flags, thread_id);
}

void SleepConsole(uint32_t milliseconds) { xapi::Sleep(milliseconds); }

const StreamThreadCalls kConsoleCalls = {
    &CreateConsoleThread,   &xapi::ResumeThread,         &xapi::SuspendThread,
    &xapi::SetThreadPriority, &xapi::XSetThreadProcessor, &xapi::WaitForSingleObject,
    &xapi::CloseHandle,     &SleepConsole,              &xapi::GetTickCount,
};

// Has to stay below kConsoleCalls, from which it is copied at start.
StreamThreadCalls gCalls = kConsoleCalls;

}  // namespace

const StreamThreadCalls& ConsoleThreadCalls() { return kConsoleCalls; }
StreamThreadCalls& StreamThreads() { return gCalls; }

}  // namespace korvend::streamplayer
