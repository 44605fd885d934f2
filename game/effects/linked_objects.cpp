/*
 * Lets go of effect objects without freeing them: it changes flag words and, for an emitting
 * instance record, switches the emission off. The three entry points log their call in a shared
 * ring before testing for null, so calls that did nothing are kept too. Both the slot written next
 * and the oldest call still held are worked out from one running count.
 */
#include "game/effects/linked_objects.h"

#include "game/effects/instance_records.h"
#include "generated/default/guest_pointer.h"

#include <array>

namespace korvend::effects {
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

}  // namespace

void DetachLinkedObject(uint32_t slot_address) {
  be_u32& slot = *GuestRecord<be_u32>(slot_address);
  uint32_t object = slot;
  Record({LinkedObjectCall::Kind::kDetach, slot_address, object, 0});
  if (object == 0) return;
  Detach(object);
  slot = 0;
}

int32_t MarkInstanceUsed(uint32_t object, int32_t release) {
  Record({LinkedObjectCall::Kind::kMarkUsed, object, static_cast<uint32_t>(release), 0});
  if (object == 0) return 0;
  if (release != 0) {
    Detach(object);
    return 1;
  }
  InstanceRecord* record = ObjectInstanceRecord(object);
  if (record == nullptr) return 0;
  record->ending = 1;
  // Taken before emitting is cleared; the other order would always store 0.
  record->was_emitting = record->emitting;
  record->emitting = 0;
  EffectObject& o = *GuestRecord<EffectObject>(object);
  o.flags = o.flags | kEffectAutoRemove;
  return 1;
}

void SetInstancePair(uint32_t object, uint32_t routine, uint32_t argument) {
  Record({LinkedObjectCall::Kind::kSetPair, object, routine, argument});
  InstanceRecord* record = ObjectInstanceRecord(object);
  if (record == nullptr) return;
  record->finish_callback = routine;
  record->finish_argument = argument;
}

std::vector<LinkedObjectCall> GetLinkedObjectCalls() {
  std::vector<LinkedObjectCall> calls;
  // After 300 calls this is 44: calls 44 to 299 are read, the last 44 of them from slots 0 to 43.
  size_t first = gCallCount > kCallLogLimit ? gCallCount - kCallLogLimit : 0;
  for (size_t i = first; i < gCallCount; ++i) calls.push_back(gCalls[i % kCallLogLimit]);
  return calls;
}

// The old entries stay in the array, but reading goes by the count alone.
void ClearLinkedObjectCalls() { gCallCount = 0; }

}  // namespace korvend::effects
