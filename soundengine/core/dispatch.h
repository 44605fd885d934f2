#pragma once
// The shared routines through which engine code calls a slot of an engine
// object's table, and the span split that hands the two pieces of a span
// to two slots of an object.

#include "generated/default/be.h"
#include "generated/default/guest_call.h"
#include "generated/default/record_layout.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

struct EngineSpan {
  be_u32 position;
  be_u32 length;
};
KORVEND_RECORD_SIZE(EngineSpan, 8);

// Forwarders: slot k of the object's table with the arguments unchanged.
uint32_t CallSlotZero(uint32_t object, uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t e, uint32_t f,
                      uint32_t g);
uint32_t CallSlotOne(uint32_t object, uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t e, uint32_t f,
                     uint32_t g);
uint32_t JumpInterfaceSlotTwo(uint32_t object, uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t e,
                              uint32_t f, uint32_t g);
uint32_t JumpVirtualSlotThree(uint32_t object, uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t e,
                              uint32_t f, uint32_t g);
uint32_t JumpInterfaceSlotFour(uint32_t object, uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t e,
                               uint32_t f, uint32_t g);
uint32_t JumpInterfaceSlotFive(uint32_t object, uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t e,
                               uint32_t f, uint32_t g);
// Slot 2 with (object, 0 or 1, -1, out).
uint32_t CallVirtualSlotTwoShared(uint32_t object, uint32_t out);
uint32_t CallVirtualSlotTwoExclusive(uint32_t object, uint32_t out);
// Slot 5 with (object, 1, then the third and later arguments).
uint32_t CallVirtualSlotFiveExclusive(uint32_t object, uint32_t unused, uint32_t b, uint32_t c, uint32_t d,
                                      uint32_t e, uint32_t f, uint32_t g);

// Slot 3 (give back) with (object, side, span).
uint32_t GiveBackSpan(uint32_t object, uint32_t side, uint32_t span);

// first = source cut to count; second = the rest, position 0 when empty.
// Answers the second span's position.
uint32_t SplitSpan(uint32_t source, uint32_t count, uint32_t first, uint32_t second);
// Splits span at count (clamped to its length), then slot 4 gets (object,
// 1, first) and slot 3 (object, 0, second), also when second is empty;
// answers slot 3's result. Backward swaps the sides.
uint32_t SplitRingSpanForward(uint32_t object, uint32_t span, uint32_t count);
uint32_t SplitRingSpanBackward(uint32_t object, uint32_t span, uint32_t count);

// Which engine class's own span functions the object's slots 2-4 hold. A
// caller that acquires and splits on one object, running no guest code in
// between, finds them once and passes them to both.
enum class SpanSlots { kGuest, kByteRing, kSpanQueue };
SpanSlots SpanSlotsOf(uint32_t object);
// The acquire of CallVirtualSlotTwoShared (side 0) and Exclusive (side 1),
// and the split of SplitRingSpanForward (first side 1) and Backward (first
// side 0), with the object's slots found.
uint32_t AcquireSpanWith(SpanSlots slots, uint32_t object, uint32_t side, uint32_t out);
uint32_t SplitSpanWith(SpanSlots slots, uint32_t object, uint32_t span, uint32_t count, uint32_t first_side);
// GiveBackSpan with the slots found.
uint32_t GiveBackSpanWith(SpanSlots slots, uint32_t object, uint32_t side, uint32_t span);

std::span<const GuestFunctionDef> DispatchGuestFunctions();

}  // namespace korvend::soundengine
