/*
 * Reads the host's system clock, cuts it to whole seconds and returns them in host order, storing
 * the same value big-endian in guest memory on request.
 */
#include "platform/crt/time_functions.h"

#include "generated/default/be.h"
#include "platform/runtime/guest_memory.h"

#include <chrono>

namespace korvend::crt {

int64_t time(uint32_t out) {
  using namespace std::chrono;
  int64_t seconds = duration_cast<std::chrono::seconds>(system_clock::now().time_since_epoch()).count();
  if (out) *reinterpret_cast<be_i64*>(vela::GuestMemory::HostAddress(out)) = seconds;
  return seconds;
}

}  // namespace korvend::crt
