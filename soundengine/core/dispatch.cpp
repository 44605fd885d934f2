#include "soundengine/core/dispatch.h"

#include "generated/default/guest_class.h"
#include "generated/default/guest_thread.h"
#include "soundengine/core/host_slots.h"
#include "soundengine/stream/byte_ring.h"
#include "soundengine/stream/span_queue.h"

#include <algorithm>

namespace korvend::soundengine {
namespace {

constexpr uint32_t kAnyLength = 0xFFFFFFFFu;

template <uint32_t Slot>
uint32_t Forward(uint32_t object, uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t e, uint32_t f,
                 uint32_t g) {
  return CallVirtual<uint32_t>(object, Slot, a, b, c, d, e, f, g);
}

uint32_t SplitRingSpan(uint32_t object, uint32_t span, uint32_t count, uint32_t first_side) {
  GuestStackScratch pieces(2 * sizeof(EngineSpan));
  const uint32_t first = pieces.address();
  const uint32_t second = first + sizeof(EngineSpan);
  *GuestRecord<EngineSpan>(first) = *GuestRecord<EngineSpan>(span);
  count = std::min<uint32_t>(count, GuestRecord<EngineSpan>(span)->length);
  SplitSpan(first, count, first, second);
  CallWordSlot<&CommitRingSpan, &AppendSpan>(object, 4, first_side, first);
  return CallWordSlot<&UndoRingSpan, &PushSpanFront>(object, 3, 1u - first_side, second);
}

}  // namespace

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
  return Forward<5>(o, a, b, c, d, e, f, g);
}

uint32_t CallVirtualSlotTwoShared(uint32_t object, uint32_t out) {
  return CallWordSlot<&AcquireRingSpan, &TakeSpan>(object, 2, 0u, kAnyLength, out);
}

uint32_t CallVirtualSlotTwoExclusive(uint32_t object, uint32_t out) {
  return CallWordSlot<&AcquireRingSpan, &TakeSpan>(object, 2, 1u, kAnyLength, out);
}

uint32_t CallVirtualSlotFiveExclusive(uint32_t object, uint32_t /*unused*/, uint32_t b, uint32_t c, uint32_t d,
                                      uint32_t e, uint32_t f, uint32_t g) {
  return CallVirtual<uint32_t>(object, 5, 1u, b, c, d, e, f, g);
}

uint32_t SplitSpan(uint32_t source, uint32_t count, uint32_t first, uint32_t second) {
  const EngineSpan whole = *GuestRecord<EngineSpan>(source);
  EngineSpan head = whole;
  if (head.length > count) head.length = count;
  EngineSpan rest;
  rest.length = whole.length - head.length;
  rest.position = rest.length != 0u ? head.position + head.length : 0u;
  *GuestRecord<EngineSpan>(first) = head;
  *GuestRecord<EngineSpan>(second) = rest;
  return rest.position;
}

uint32_t SplitRingSpanForward(uint32_t object, uint32_t span, uint32_t count) {
  return SplitRingSpan(object, span, count, 1u);
}

uint32_t SplitRingSpanBackward(uint32_t object, uint32_t span, uint32_t count) {
  return SplitRingSpan(object, span, count, 0u);
}

std::span<const GuestFunctionDef> DispatchGuestFunctions() {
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
