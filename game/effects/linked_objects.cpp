#include "game/effects/linked_objects.h"

#include "generated/default/guest_pointer.h"
#include "platform/runtime/logging.h"

namespace korvend::effects {

GuestGlobal<std::array<EffectInstanceRecord, kEffectInstanceRecordCount>> gEffectInstanceRecords{
    "EffectInstanceRecords"};

namespace {

// A ring of the last calls: the running program releases on every
// destruction, so the log must cost nothing to keep.
constexpr size_t kCallLogLimit = 256;
std::array<LinkedObjectCall, kCallLogLimit> gCalls;
size_t gCallCount = 0;  // every call since the last clear

void Record(LinkedObjectCall call) { gCalls[gCallCount++ % kCallLogLimit] = call; }

void Detach(uint32_t object) {
  EffectObject& o = *GuestRecord<EffectObject>(object);
  o.flags = (o.flags & ~kEffectLive) | kEffectDetached;
}

// The object's instance record, or null when it has none. An index past the
// stand-in's records is refused with a message rather than read past them.
EffectInstanceRecord* InstanceRecordOf(uint32_t handle) {
  const int32_t index = GuestRecord<PlacedEffectObject>(handle)->record_index;
  if (index < 0) return nullptr;
  if (index >= kEffectInstanceRecordCount) {
    VELA_LOG("effects", spdlog::level::warn, "Effect object 0x{:08X}: instance record {} outside 0..{}", handle, index,
             kEffectInstanceRecordCount - 1);
    return nullptr;
  }
  return &(*gEffectInstanceRecords)[index];
}

}  // namespace

EffectInstanceRecord* FindInstanceRecord(uint32_t handle) { return handle == 0 ? nullptr : InstanceRecordOf(handle); }

void DetachLinkedObject(uint32_t slot_address) {
  be_u32& slot = *GuestRecord<be_u32>(slot_address);
  uint32_t object = slot;
  Record({LinkedObjectCall::Kind::kDetach, slot_address, object, 0});
  if (object == 0) return;
  Detach(object);
  slot = 0;
}

int32_t MarkInstanceUsed(uint32_t handle, int32_t release) {
  Record({LinkedObjectCall::Kind::kMarkUsed, handle, static_cast<uint32_t>(release), 0});
  if (handle == 0) return 0;
  if (release != 0) {
    Detach(handle);
    return 1;
  }
  EffectInstanceRecord* record = InstanceRecordOf(handle);
  if (record == nullptr) return 0;
  record->used = 1;
  record->taken = record->pending;
  record->pending = 0;
  EffectObject& o = *GuestRecord<EffectObject>(handle);
  o.flags = o.flags | kEffectInstanceUsed;
  return 1;
}

void SetInstancePair(uint32_t handle, uint32_t a, uint32_t b) {
  Record({LinkedObjectCall::Kind::kSetPair, handle, a, b});
  if (handle == 0) return;
  EffectInstanceRecord* record = InstanceRecordOf(handle);
  if (record == nullptr) return;
  record->pair[0] = a;
  record->pair[1] = b;
}

std::vector<LinkedObjectCall> GetLinkedObjectCalls() {
  std::vector<LinkedObjectCall> calls;
  size_t first = gCallCount > kCallLogLimit ? gCallCount - kCallLogLimit : 0;
  for (size_t i = first; i < gCallCount; ++i) calls.push_back(gCalls[i % kCallLogLimit]);
  return calls;
}

void ClearLinkedObjectCalls() { gCallCount = 0; }

}  // namespace korvend::effects
