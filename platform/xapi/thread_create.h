#pragma once
// Starting and ending guest threads. A guest thread is a host thread holding
// its own GuestThreadContext that calls the start routine with its parameter;
// the routine's result, or the code given to ExitThread, is the exit code.
// When the thread ends it abandons the mutants it still owns and signals its
// waiters.

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::xapi {

constexpr uint32_t kCreateSuspended = 0x4;

// A thread handle, or 0 with GetLastError set: kErrorInvalidParameter for a
// null start address, kErrorNotEnoughMemory for a stack larger than a guest
// stack slot holds or a host thread that cannot be started. `stack_size` 0
// gives the default 256 KiB. With kCreateSuspended the start routine runs only
// once ResumeThread brings the suspend count to 0; without it the call returns
// once the new thread is about to call the routine. `thread_id` may be null.
uint32_t CreateThread(uint32_t security, uint32_t stack_size, uint32_t start_address, uint32_t parameter,
                      uint32_t creation_flags, GuestPtr<be_u32> thread_id);

// Ends the calling guest thread from any depth of guest code with `exit_code`
// by throwing kernel::GuestThreadExit. The thread's entry must catch it: that
// of CreateThread's threads and of the title's main thread do.
[[noreturn]] void ExitThread(uint32_t exit_code);

}  // namespace korvend::xapi
