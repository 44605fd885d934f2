/*
 * Keeps the registered guest functions in one locked list and runs them from its end. exit drains
 * that list before it flushes and ends the process.
 */
#include "platform/crt/exit_handlers.h"

#include "generated/default/guest_call.h"
#include "platform/runtime/logging.h"

#include <cstdio>
#include <cstdlib>

#include <mutex>
#include <optional>
#include <vector>

namespace korvend::crt {
namespace {

struct ExitHandlers {
  std::mutex lock;
  std::vector<uint32_t> functions;
};

ExitHandlers& Handlers() {
  static ExitHandlers handlers;
  return handlers;
}

// Pops under the lock but returns before the call is made, so a handler may itself call atexit
// without deadlock.
std::optional<uint32_t> TakeLastHandler() {
  ExitHandlers& handlers = Handlers();
  std::lock_guard guard(handlers.lock);
  if (handlers.functions.empty()) return std::nullopt;
  uint32_t function = handlers.functions.back();
  handlers.functions.pop_back();
  return function;
}

}  // namespace

int32_t atexit(uint32_t function) {
  if (function == 0) return -1;
  ExitHandlers& handlers = Handlers();
  std::lock_guard guard(handlers.lock);
  handlers.functions.push_back(function);
  return 0;
}

void RunExitHandlers() {
  while (std::optional<uint32_t> function = TakeLastHandler()) CallGuest(*function);
}

void exit(int32_t status) {
  // Handlers run first, so that what they log or print is still flushed below.
  RunExitHandlers();
  vela::FlushLogging();
  std::fflush(nullptr);
  // Host destructors are not run: other threads still use what they own.
  std::_Exit(status);
}

}  // namespace korvend::crt
