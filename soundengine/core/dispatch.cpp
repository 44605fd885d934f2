/*
 * Calls slots of an engine object's table, with a shortcut for objects whose slots hold the
 * engine's own ring or queue functions: those are called directly, and other objects go through
 * CallVirtual. Slots 2 to 5 acquire a span, give one back, commit or append one, and count a side.
 * SpanSlotsOf sorts an object by slots 2 to 4, and the functions taking SpanSlots trust that
 * answer without looking again. In a typical round a span is acquired from one side and then
 * split, the head going to the other side and the rest back to where it came from.
 */
#include "soundengine/core/dispatch.h"

#include "generated/default/guest_class.h"
#include "generated/default/guest_thread.h"
#include "soundengine/core/host_slots.h"
#include "soundengine/stream/byte_ring.h"
#include "soundengine/stream/span_queue.h"

#include <algorithm>
#include <utility>

namespace korvend::soundengine {
namespace {

// The same 32 bits as -1. The direct calls and the call through slot 2 both get it, so the two
// paths ask for the same thing.
constexpr uint32_t kAnyLength = 0xFFFFFFFFu;

// The slot is a template argument, so a forwarder below has its slot fixed at compile time. All
// seven arguments are passed on, whether or not the slot's function takes them.
template <uint32_t Slot>
uint32_t Forward(uint32_t object, uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t e, uint32_t f,
                 uint32_t g) {
  return CallVirtual<uint32_t>(object, Slot, a, b, c, d, e, f, g);
}

// The first `count` bytes of `whole` and the rest (at position 0 when empty).
std::pair<EngineSpan, EngineSpan> SplitHostSpan(const EngineSpan& whole, uint32_t count) {
  // A span at position 100 with length 50, split at 30, gives 100/30 and 130/20. Split at 80 it
  // gives 100/50 and an empty rest at 0/0, since a count above the length takes the whole span.
  EngineSpan head = whole;
  if (head.length > count) head.length = count;
  EngineSpan rest;
  rest.length = whole.length - head.length;
  rest.position = rest.length != 0u ? head.position + head.length : 0u;
  return {head, rest};
}

// Slot 5, the count of a side, with the object and side (and the other
// arguments for a slot that is not a ring's or queue's own).
uint32_t CountSide(uint32_t object, uint32_t side, uint32_t b, uint32_t c, uint32_t d, uint32_t e, uint32_t f,
                   uint32_t g) {
  PPCFunc* const function = IndirectTableEntry(GuestVirtualSlot(object, 5));
  if (RunsOwn<&GetRingAvailable>(function)) return GetRingAvailable(object, side);
  if (RunsOwn<&GetQueuedLength>(function)) return GetQueuedLength(object, side);
  return CallVirtual<uint32_t>(object, 5, side, b, c, d, e, f, g);
}

}  // namespace

SpanSlots SpanSlotsOf(uint32_t object) {
  // All three slots must match. An object with even one of them replaced counts as kGuest, so its
  // own function is not bypassed.
  if (SlotsHold<&AcquireRingSpan, &UndoRingSpan, &CommitRingSpan>(object, 2)) return SpanSlots::kByteRing;
  if (SlotsHold<&TakeSpan, &PushSpanFront, &AppendSpan>(object, 2)) return SpanSlots::kSpanQueue;
  return SpanSlots::kGuest;
}

uint32_t AcquireSpanWith(SpanSlots slots, uint32_t object, uint32_t side, uint32_t out) {
  switch (slots) {
    case SpanSlots::kByteRing:
      *GuestRecord<EngineSpan>(out) = TakeRingSpan(object, side, kAnyLength);
      return 0;
    case SpanSlots::kSpanQueue:
      *GuestRecord<EngineSpan>(out) = TakeQueueSpan(object, side, kAnyLength);
      return 0;
    case SpanSlots::kGuest:
      break;
  }
  // Here the slot's function fills `out` itself and its answer is passed on, whereas the direct
  // paths answer 0.
  return CallVirtual<uint32_t>(object, 2, side, kAnyLength, out);
}

// The split on spans held here when the object's slots are the engine's own
// (their pieces are not seen again, and slot 3 answers 0); otherwise through
// the slots with the pieces on the guest stack.
uint32_t SplitSpanWith(SpanSlots slots, uint32_t object, uint32_t span, uint32_t count, uint32_t first_side) {
  if (slots != SpanSlots::kGuest) {
    const auto [head, rest] = SplitHostSpan(*GuestRecord<EngineSpan>(span), count);
    if (slots == SpanSlots::kByteRing) {
      // The head is handed over before the rest is given back, the same order as slots 4 and 3 on
      // the guest path. Both calls are made even when the rest is empty.
      CommitRingSpanValue(object, first_side, head);
      GiveBackRingSpan(object, 1u - first_side, rest);
    } else {
      AppendQueueSpan(object, first_side, head);
      PushQueueSpanFront(object, 1u - first_side, rest);
    }
    return 0;
  }
  // Slots 4 and 3 take spans by guest address, so the pieces need guest memory: the first at the
  // start of the scratch area, the second 8 bytes on.
  GuestStackScratch pieces(2 * sizeof(EngineSpan));
  const uint32_t first = pieces.address();
  const uint32_t second = first + sizeof(EngineSpan);
  *GuestRecord<EngineSpan>(first) = *GuestRecord<EngineSpan>(span);
  count = std::min<uint32_t>(count, GuestRecord<EngineSpan>(span)->length);
  SplitSpan(first, count, first, second);
  CallVirtual<uint32_t>(object, 4, first_side, first);
  return CallVirtual<uint32_t>(object, 3, 1u - first_side, second);
}

uint32_t CallSlotZero(uint32_t o, uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t e, uint32_t f,
                      uint32_t g) {
  return Forward<0>(o, a, b, c, d, e, f, g);
}
uint32_t CallSlotOne(uint32_t o, uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t e, uint32_t f,
                     uint32_t g) {
  return Forward<1>(o, a, b, c, d, e, f, g);
}
uint32_t JumpInterfaceSlotTwo(uint32_t o, uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t e, uint32_t f,
                              uint32_t g) {
  return Forward<2>(o, a, b, c, d, e, f, g);
}
uint32_t JumpVirtualSlotThree(uint32_t o, uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t e, uint32_t f,
                              uint32_t g) {
  return Forward<3>(o, a, b, c, d, e, f, g);
}
uint32_t JumpInterfaceSlotFour(uint32_t o, uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t e, uint32_t f,
                               uint32_t g) {
  return Forward<4>(o, a, b, c, d, e, f, g);
}
uint32_t JumpInterfaceSlotFive(uint32_t o, uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t e, uint32_t f,
                               uint32_t g) {
  // Unlike the other forwarders, this one tries the direct call first, so a ring or queue answers
  // without going through its table.
  return CountSide(o, a, b, c, d, e, f, g);
}

uint32_t CallVirtualSlotTwoShared(uint32_t object, uint32_t out) {
  return AcquireSpanWith(SpanSlotsOf(object), object, 0u, out);
}

uint32_t CallVirtualSlotTwoExclusive(uint32_t object, uint32_t out) {
  return AcquireSpanWith(SpanSlotsOf(object), object, 1u, out);
}

uint32_t CallVirtualSlotFiveExclusive(uint32_t object, uint32_t /*unused*/, uint32_t b, uint32_t c, uint32_t d,
                                      uint32_t e, uint32_t f, uint32_t g) {
  return CountSide(object, 1u, b, c, d, e, f, g);
}

uint32_t GiveBackSpanWith(SpanSlots slots, uint32_t object, uint32_t side, uint32_t span) {
  if (slots == SpanSlots::kByteRing) return UndoRingSpan(object, side, span);
  if (slots == SpanSlots::kSpanQueue) return PushSpanFront(object, side, span);
  // An object sorted as kGuest can still have the engine's own function in slot 3, because the
  // sorting needs slots 2 to 4 to match together. GiveBackSpan looks at slot 3 alone and then
  // still calls it directly.
  return GiveBackSpan(object, side, span);
}

uint32_t GiveBackSpan(uint32_t object, uint32_t side, uint32_t span) {
  PPCFunc* const function = IndirectTableEntry(GuestVirtualSlot(object, 3));
  if (RunsOwn<&UndoRingSpan>(function)) return UndoRingSpan(object, side, span);
  if (RunsOwn<&PushSpanFront>(function)) return PushSpanFront(object, side, span);
  return CallVirtual<uint32_t>(object, 3, side, span);
}

uint32_t SplitSpan(uint32_t source, uint32_t count, uint32_t first, uint32_t second) {
  // Both pieces are complete before either is stored, so `source` may be the same address as
  // `first` or `second`. SplitSpanWith depends on this and passes its first piece as the source
  // too.
  const auto [head, rest] = SplitHostSpan(*GuestRecord<EngineSpan>(source), count);
  *GuestRecord<EngineSpan>(first) = head;
  *GuestRecord<EngineSpan>(second) = rest;
  // An answer of 0 does not prove the rest empty: a span at position 0 split at count 0 gives it
  // as well.
  return rest.position;
}

uint32_t SplitRingSpanForward(uint32_t object, uint32_t span, uint32_t count) {
  // First side 1 sends the rest back to side 0, the side CallVirtualSlotTwoShared acquires from,
  // so the two belong together.
  return SplitSpanWith(SpanSlotsOf(object), object, span, count, 1u);
}

uint32_t SplitRingSpanBackward(uint32_t object, uint32_t span, uint32_t count) {
  // The counterpart for a span acquired from side 1 by CallVirtualSlotTwoExclusive: the rest
  // returns there.
  return SplitSpanWith(SpanSlotsOf(object), object, span, count, 0u);
}

std::span<const GuestFunctionDef> DispatchGuestFunctions() {
  // The array is static because the returned span only points at it. GiveBackSpan and the
  // functions taking SpanSlots are not in the list.
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(CallSlotZero),
      GUEST_FUNCTION(CallSlotOne),
      GUEST_FUNCTION(JumpInterfaceSlotTwo),
      GUEST_FUNCTION(JumpVirtualSlotThree),
      GUEST_FUNCTION(JumpInterfaceSlotFour),
      GUEST_FUNCTION(JumpInterfaceSlotFive),
      GUEST_FUNCTION(CallVirtualSlotTwoShared),
      GUEST_FUNCTION(CallVirtualSlotTwoExclusive),
      GUEST_FUNCTION(CallVirtualSlotFiveExclusive),
      GUEST_FUNCTION(SplitSpan),
      GUEST_FUNCTION(SplitRingSpanForward),
      GUEST_FUNCTION(SplitRingSpanBackward),
  };
  return functions;
}

}  // namespace korvend::soundengine
