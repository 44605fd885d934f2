/*
 * Each bank or pass call first appends to a bounded log, then does whatever state work it has.
 * Making the bank points the bank pointer at one static record, and destroying it zeroes the
 * pointer. Capture answers come from a separate per-slot table.
 */
#include "game/play/shadow_slot_passes.h"

#include "generated/default/guest_pointer.h"

#include <cstring>
#include <vector>

namespace korvend::play {

GuestGlobal<be_u32> gSlotBankPointer{"SlotBankPointer", PinnedAt{0x84AE38DC}};
GuestGlobal<std::array<uint8_t, kSlotBankBytes>> gSlotBankStandIn{"SlotBankStandIn"};

namespace {

constexpr size_t kKeptCalls = 256;

std::vector<ShadowSlotCall> gCalls;
std::array<uint32_t, kShadowSlotCount> gSlotReady{};

void Record(ShadowSlotCallKind kind, uint32_t slot = 0) {
  if (gCalls.size() == kKeptCalls) gCalls.erase(gCalls.begin());
  gCalls.push_back({kind, slot});
}

}  // namespace

void CreateSlotBank() {
  Record(ShadowSlotCallKind::kCreateBank);
  // The same record serves every bank, so bytes left from an earlier one must go.
  std::memset(gSlotBankStandIn->data(), 0, kSlotBankBytes);
  *gSlotBankPointer = GuestPtrTo(gSlotBankStandIn.get()).address();
}

uint32_t DestroySlotBank() {
  // Logged even when no bank is held and the answer is 0.
  Record(ShadowSlotCallKind::kDestroyBank);
  if (*gSlotBankPointer == 0u) return 0;
  *gSlotBankPointer = 0u;
  return 1;
}

void PrepareShadowSlots() { Record(ShadowSlotCallKind::kPrepare); }

uint32_t BeginShadowSlotPass(uint32_t slot) {
  Record(ShadowSlotCallKind::kBegin, slot);
  // Slot 3 and above answer 0 instead of reading past the table.
  return slot < kShadowSlotCount ? gSlotReady[slot] : 0u;
}

void EndShadowSlotPass(uint32_t slot) { Record(ShadowSlotCallKind::kEnd, slot); }

void BindShadowReceivers() { Record(ShadowSlotCallKind::kBindReceivers); }

void UnbindShadowReceivers() { Record(ShadowSlotCallKind::kUnbindReceivers); }

void BindSdclTexture() { Record(ShadowSlotCallKind::kBindSdcl); }

void UnbindSdclTexture() { Record(ShadowSlotCallKind::kUnbindSdcl); }

void SetShadowSlotReady(uint32_t slot, uint32_t ready) {
  if (slot < kShadowSlotCount) gSlotReady[slot] = ready;
}

// The span views the log's own storage, so a later recorded call can invalidate it.
std::span<const ShadowSlotCall> GetShadowSlotCalls() { return gCalls; }

// The ready answers survive this.
void ClearShadowSlotCalls() { gCalls.clear(); }

}  // namespace korvend::play
