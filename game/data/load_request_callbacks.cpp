#include "game/data/load_request.h"

#include "generated/default/guest_call.h"
#include "generated/default/guest_pointer.h"
#include "platform/runtime/logging.h"

#include <algorithm>
#include <vector>

namespace korvend::data {
namespace {

constexpr uint32_t kCallbackCount = 3;

// Requests with callbacks stored since their data last arrived. The loader
// and every callback run on the game's main thread only.
std::vector<uint32_t>& CallbackRequests() {
  static std::vector<uint32_t> requests;
  return requests;
}

void Remember(uint32_t request) {
  std::vector<uint32_t>& requests = CallbackRequests();
  if (std::find(requests.begin(), requests.end(), request) == requests.end()) requests.push_back(request);
}

// False when the request gave its data up (a callback may cancel it).
bool DeliverCallback(uint32_t request, uint32_t n) {
  uint32_t data = GetLoadRequestData(request);
  if (data == 0) return false;
  LoadRequest& record = *GuestRecord<LoadRequest>(request);
  uint32_t function = record.callbacks[n];
  if (function != 0) {
    record.callbacks[n] = 0;
    CallGuest<void>(function, data, uint32_t{record.contexts[n]});
  }
  return true;
}

}  // namespace

void SetLoadRequestCallback(uint32_t request, uint32_t n, uint32_t function, uint32_t context) {
  if (request == 0 || n >= kCallbackCount) {
    VELA_LOG("data", spdlog::level::err, "cannot set callback {} of load request {:#x}", n, request);
    return;
  }
  LoadRequest& record = *GuestRecord<LoadRequest>(request);
  record.callbacks[n] = function;
  record.contexts[n] = context;
  Remember(request);
}

void PumpLoader() {
  // Callbacks may set callbacks again; those wait for the next pump.
  std::vector<uint32_t> due;
  due.swap(CallbackRequests());
  for (uint32_t request : due) {
    if (IsLoadRequestBusy(request)) {
      Remember(request);
      continue;
    }
    if (DeliverCallback(request, 0)) DeliverCallback(request, 1);
  }
}

}  // namespace korvend::data
