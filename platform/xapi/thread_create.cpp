#include "platform/xapi/thread_create.h"

#include "generated/default/guest_call.h"
#include "generated/default/guest_thread.h"
#include "platform/kernel/object_table.h"
#include "platform/kernel/thread_exit.h"
#include "platform/runtime/guest_stacks.h"
#include "platform/xapi/call_failure.h"
#include "platform/xapi/thread_object.h"

#include <future>
#include <memory>
#include <system_error>
#include <thread>

namespace korvend::xapi {
namespace {

uint32_t RunStartRoutine(uint32_t start_address, uint32_t parameter, const vela::GuestStack& stack) {
  GuestThreadContext context(stack);
  try {
    return CallGuest<uint32_t>(start_address, parameter);
  } catch (const kernel::GuestThreadExit& exit) {
    return exit.code;
  }
}

void RunGuestThread(std::shared_ptr<ThreadObject> thread, uint32_t start_address, uint32_t parameter,
                    vela::GuestStack stack, std::promise<void> running) {
  BindCurrentThread(thread);
  thread->WaitWhileSuspended();
  running.set_value();
  // The guest stack is given back before waiters learn that the thread ended.
  uint32_t exit_code = RunStartRoutine(start_address, parameter, stack);
  FinishThread(*thread, exit_code);
}

}  // namespace

uint32_t CreateThread(uint32_t /*security*/, uint32_t stack_size, uint32_t start_address, uint32_t parameter,
                      uint32_t creation_flags, GuestPtr<be_u32> thread_id) {
  if (start_address == 0) return FailWith(kErrorInvalidParameter);
  if (stack_size == 0) stack_size = vela::kDefaultGuestStackSize;
  if (stack_size > vela::kMaxGuestStackSize) return FailWith(kErrorNotEnoughMemory);

  // Taken here, so that a thread that cannot get a stack is a failed call, not a dead thread.
  std::optional<vela::GuestStack> stack = vela::TryAcquireGuestStack(stack_size);
  if (!stack) return FailWith(kErrorNotEnoughMemory);

  const bool suspended = (creation_flags & kCreateSuspended) != 0;
  auto thread = std::make_shared<ThreadObject>(suspended ? 1 : 0);
  std::promise<void> running;
  std::future<void> started = running.get_future();
  try {
    // Detached: the thread keeps its object alive and nobody joins it; its
    // waiters learn of its end through the object.
    std::thread(RunGuestThread, thread, start_address, parameter, *stack, std::move(running)).detach();
  } catch (const std::system_error&) {
    vela::ReleaseGuestStack(*stack);
    return FailWith(kErrorNotEnoughMemory);
  }
  // A thread that may run is on its way into the start routine when the call
  // returns, as one started on a free hardware thread would be, so a creator
  // that polls for the routine's first steps seldom has to sleep for them.
  if (!suspended) started.wait();
  if (thread_id) *thread_id = thread->id();
  return kernel::CreateHandle(thread);
}

void ExitThread(uint32_t exit_code) { throw kernel::GuestThreadExit{exit_code}; }

}  // namespace korvend::xapi
