/*
 * Runs one service pass for a lent voice, moving spans between the slots in its state record and
 * the owner sound's queue. Both halves share one span record on the guest stack as the carrier,
 * and each walks its four slots as a ring from a cursor kept in the voice.
 */
#include "soundengine/voices/pool_voice_spans.h"

#include "generated/default/guest_thread.h"
#include "soundengine/core/dispatch.h"
#include "soundengine/stream/span_queue.h"
#include "soundengine/voices/engine_voice.h"
#include "soundengine/voices/pool_voice.h"

namespace korvend::soundengine {
namespace {

constexpr uint32_t kSlotMask = kVoiceSpanSlots - 1u;
constexpr uint32_t kSpanCounterLimit = 3;
constexpr uint32_t kAnyLength = 0xFFFFFFFFu;

PoolVoice& Voice(uint32_t voice) { return *GuestRecord<PoolVoice>(voice); }
VoiceStateRecord& State(uint32_t voice) { return *GuestRecord<VoiceStateRecord>(Voice(voice).element.stateRecord); }

void GiveEngineSpansBack(uint32_t voice, uint32_t room) {
  PoolVoice& v = Voice(voice);
  VoiceStateRecord& s = State(voice);
  EngineSpan& span = *GuestRecord<EngineSpan>(room);
  for (uint32_t step = 0; step < kVoiceSpanSlots; ++step) {
    // The cursor rests on the last slot given back until the next one is filled, so a pass may
    // start on an empty slot and just step on.
    const uint32_t k = v.engineIndex;
    if (s.engineLength[k] != 0u) {
      span.position = uint32_t{s.engineAddress[k]};
      span.length = uint32_t{s.engineLength[k]};
      SplitRingSpanBackward(v.ring, room, span.length);
      s.engineAddress[k] = 0;
      s.engineLength[k] = 0;
    }
    // Slots wrap by mask: after 3, (3 + 1) & 3 gives 0. The counter drops only when the cursor
    // moves.
    const uint32_t g = (k + 1u) & kSlotMask;
    if (s.engineAddress[g] == 0u) return;
    v.engineIndex = g;
    s.engineCounter = s.engineCounter - 1u;
  }
}

void QueueRingData(uint32_t voice, uint32_t room) {
  PoolVoice& v = Voice(voice);
  VoiceStateRecord& s = State(voice);
  const EngineSpan& span = *GuestRecord<EngineSpan>(room);
  for (uint32_t step = 0; step < kVoiceSpanSlots; ++step) {
    TakeSpan(v.ring, kVoiceQueueData, kAnyLength, room);
    if (span.length == 0u) return;
    const uint32_t j = v.frontIndex;
    // A slot at 4096 with length 512 ends at 4608, so a span of 256 at 4608 makes its length 768
    // and uses no new slot.
    if (span.position == s.frontAddress[j] + s.frontLength[j]) {
      s.frontLength[j] = s.frontLength[j] + span.length;
      continue;
    }
    const uint32_t u = (j + 1u) & kSlotMask;
    if (s.frontCounter > kSpanCounterLimit || s.frontAddress[u] != 0u) {
      PushSpanFront(v.ring, kVoiceQueueData, room);
      return;
    }
    v.frontIndex = u;
    s.frontAddress[u] = uint32_t{span.position};
    s.frontLength[u] = uint32_t{span.length};
    s.frontCounter = s.frontCounter + 1u;
  }
}

}  // namespace

void ServicePoolVoiceRing(uint32_t voice) {
  GuestStackScratch room(sizeof(EngineSpan));
  GiveEngineSpansBack(voice, room.address());
  QueueRingData(voice, room.address());
  // Tested after the queue was drained into the slots; a span pushed back keeps the queue
  // non-empty and delays the word.
  if (Voice(voice).sourceEnd == 1u && GetQueuedLength(Voice(voice).ring, kVoiceQueueData) == 0u) {
    State(voice).endOfData = 1;
  }
}

std::span<const GuestFunctionDef> PoolVoiceSpanGuestFunctions() {
  static const GuestFunctionDef functions[] = {GUEST_FUNCTION(ServicePoolVoiceRing)};
  return functions;
}

}  // namespace korvend::soundengine
