/*
 * Refreshes and pushes append to one shared request list, and a pop removes whichever came last.
 * The slot value is held separately and does not affect the requests.
 */
#include "game/play/slot_bank_requests.h"

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"
#include "platform/runtime/logging.h"

namespace korvend::play {
namespace {

constexpr size_t kRequestCapacity = 16;
uint32_t gSlotValues = 0;
std::vector<SlotBankRequest> gRequests;

}  // namespace

void SetSlotBankSlotValues(uint32_t value) { gSlotValues = value; }
uint32_t GetSlotBankSlotValues() { return gSlotValues; }

void RefreshSlotBank(int32_t index, uint32_t position) {
  SlotBankRequest request{index, {0.0f, 0.0f, 0.0f}};
  // Address 0 is not read; the request then keeps the position 0, 0, 0.
  if (position != 0u) {
    const be_f32* xyz = GuestRecord<be_f32>(position);
    for (int axis = 0; axis < 3; ++axis) request.position[axis] = xyz[axis];
  }
  gRequests.push_back(request);
}

void PushSlotBankRequest(int32_t slot) {
  // Refreshed requests count towards the 16 too: after ten refreshes six pushes fit and the
  // seventh is dropped.
  if (gRequests.size() >= kRequestCapacity) {
    VELA_LOG("play", spdlog::level::warn, "PushSlotBankRequest: the request stack is full, slot {} dropped", slot);
    return;
  }
  gRequests.push_back(SlotBankRequest{slot, {0.0f, 0.0f, 0.0f}});
}

void PopSlotBankRequest() {
  if (gRequests.empty()) {
    // Returning here matters because pop_back on an empty vector is undefined.
    VELA_LOG("play", spdlog::level::warn, "PopSlotBankRequest: no slot-bank request to drop");
    return;
  }
  gRequests.pop_back();
}

const std::vector<SlotBankRequest>& GetSlotBankRequests() { return gRequests; }

void ClearSlotBankRequests() {
  gRequests.clear();
  gSlotValues = 0;
}

}  // namespace korvend::play
