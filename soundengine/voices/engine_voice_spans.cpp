/*
 * Moves sample spans between the state record's slots and the voice's span queue, one function for
 * each direction. Each keeps its own slot index in the voice, walks the four slots as a ring and
 * handles at most four spans per call. When the receiving side has no room the span stays where it
 * came from, so order is kept and a later call continues there.
 */
#include "soundengine/voices/engine_voice_spans.h"

#include "generated/default/guest_thread.h"
#include "soundengine/core/dispatch.h"
#include "soundengine/stream/span_queue.h"
#include "soundengine/voices/engine_voice.h"

namespace korvend::soundengine {
namespace {

// Wraps the ring: after slot 3 comes (3 + 1) & 3 = 0. This works only while the slot count is a
// power of two.
constexpr uint32_t kSlotMask = kVoiceSpanSlots - 1u;
constexpr uint32_t kLeastFreeNodes = 3;
constexpr uint32_t kSpanCounterLimit = 3;
constexpr uint32_t kLongestSpan = 0x7FFFFFFF;

EngineVoice& Voice(uint32_t voice) { return *GuestRecord<EngineVoice>(voice); }
VoiceStateRecord& State(uint32_t voice) { return *GuestRecord<VoiceStateRecord>(Voice(voice).element.stateRecord); }

}  // namespace

void ReleaseStreamSpans(uint32_t voice) {
  EngineVoice& v = Voice(voice);
  VoiceStateRecord& s = State(voice);
  GuestStackScratch room(sizeof(EngineSpan));
  EngineSpan& span = *GuestRecord<EngineSpan>(room.address());
  for (uint32_t step = 0; step < kVoiceSpanSlots; ++step) {
    const uint32_t c = v.frontIndex;
    if (s.frontLength[c] != 0u) {
      span.position = uint32_t{s.frontAddress[c]};
      span.length = uint32_t{s.frontLength[c]};
      // Checked before the slot is cleared, so a span that cannot be queued yet is still in its
      // slot for the next call.
      if (CountFreeSpanNodes(v.queue) < kLeastFreeNodes) return;
      AppendSpan(v.queue, kVoiceQueueData, room.address());
      s.frontAddress[c] = 0;
      s.frontLength[c] = 0;
    }
    const uint32_t n = (c + 1u) & kSlotMask;
    // The index moves on only when the next slot holds an address. Otherwise the emptied slot
    // stays current and the counter is left alone.
    if (s.frontAddress[n] == 0u) return;
    v.frontIndex = n;
    s.frontCounter = s.frontCounter - 1u;
  }
}

void CollectStreamSpans(uint32_t voice) {
  EngineVoice& v = Voice(voice);
  VoiceStateRecord& s = State(voice);
  GuestStackScratch room(sizeof(EngineSpan));
  const EngineSpan& span = *GuestRecord<EngineSpan>(room.address());
  for (uint32_t step = 0; step < kVoiceSpanSlots; ++step) {
    TakeSpan(v.queue, kVoiceQueueReturned, kLongestSpan, room.address());
    if (span.length == 0u) return;
    const uint32_t e = v.engineIndex;
    // Continues the last span: a slot at 0x1000 with length 0x200 ends at 0x1200, so a span at
    // 0x1200 of length 0x100 only raises the length to 0x300 and uses no new slot.
    if (span.position == s.engineAddress[e] + s.engineLength[e]) {
      s.engineLength[e] = s.engineLength[e] + span.length;
      continue;
    }
    const uint32_t t = (e + 1u) & kSlotMask;
    if (s.engineCounter > kSpanCounterLimit || s.engineAddress[t] != 0u) {
      // Put back at the front, so it is the next span taken and the return order is unchanged.
      PushSpanFront(v.queue, kVoiceQueueReturned, room.address());
      return;
    }
    v.engineIndex = t;
    s.engineAddress[t] = uint32_t{span.position};
    s.engineLength[t] = uint32_t{span.length};
    s.engineCounter = s.engineCounter + 1u;
  }
}

std::span<const GuestFunctionDef> EngineVoiceSpanGuestFunctions() {
  static const GuestFunctionDef functions[] = {GUEST_FUNCTION(ReleaseStreamSpans), GUEST_FUNCTION(CollectStreamSpans)};
  return functions;
}

}  // namespace korvend::soundengine
