/*
 * Forwards span calls from a small view record to the ring-like target it points at, through
 * numbered slots of the target's table. The side is translated on the way, and spans cross in
 * scratch copies on the guest stack. A view is built in the caller's memory and then given a
 * target; without one, calls do nothing and answer 0 or an empty span. A null view or span is
 * reported before anything is forwarded.
 */
#include "soundengine/stream/stream_interface.h"

#include "generated/default/guest_class.h"
#include "generated/default/guest_thread.h"
#include "soundengine/core/core_texts.h"
#include "soundengine/core/dispatch.h"
#include "soundengine/core/engine_report.h"

#include <cstring>

namespace korvend::soundengine {
namespace {

// These index the target's virtual table, so they must follow its layout.
constexpr uint32_t kRingSlotReset = 1;
constexpr uint32_t kRingSlotAcquire = 2;
constexpr uint32_t kRingSlotUndo = 3;
constexpr uint32_t kRingSlotCommit = 4;
constexpr uint32_t kRingSlotAvailable = 5;
// Lets a caller of CountViewBytes tell a null view from a target with 0 bytes.
constexpr uint32_t kNoView = 0xFFFFFFFFu;

StreamInterface& View(uint32_t view) { return *GuestRecord<StreamInterface>(view); }

// True means the view is null and the error is already reported, so callers just return.
bool NullView(uint32_t view) {
  if (view != 0u) return false;
  ReportEngineError(kReportError, kTextViewNull.address());
  return true;
}

bool NullSpan(uint32_t span) {
  if (span != 0u) return false;
  ReportEngineError(kReportError, kTextViewNullSpan.address());
  return true;
}

uint32_t MappedSide(uint32_t side) {
  // The bound protects the map lookup; a side beyond the map goes to the target unchanged.
  return side < kStreamInterfaceSideCount ? uint32_t{(*kStreamInterfaceSideMap)[side]} : side;
}

// Passes a copy of the span to the target's slot.
uint32_t PassSpan(uint32_t view, uint32_t slot, uint32_t side, uint32_t span) {
  // Stops at the first null argument, so one call makes at most one report.
  if (NullView(view) || NullSpan(span)) return 0;
  const uint32_t target = View(view).target;
  if (target == 0u) return 0;
  // The target works on this copy, so whatever it writes there does not reach the caller's span.
  GuestStackScratch copy(sizeof(EngineSpan));
  *GuestRecord<EngineSpan>(copy.address()) = *GuestRecord<EngineSpan>(span);
  return CallVirtual<uint32_t>(target, slot, MappedSide(side), copy.address());
}

}  // namespace

uint32_t BuildStreamInterface(uint32_t area, uint32_t size) {
  if (area == 0u || size < kStreamInterfaceAreaMinimum) {
    ReportEngineError(kReportError, kTextViewAreaTooSmall.address());
    return 0;
  }
  // Rounds up to eight bytes: 0x1001 becomes 0x1008, 0x1000 stays. Later calls must use the
  // returned address, which can differ from area.
  const uint32_t view = (area + 7u) & ~7u;
  View(view) = StreamInterface{StreamInterfaceTable(), kTextStreamInterfaceName.address(), 0u};
  return view;
}

void ClearStreamInterface(uint32_t view) {
  if (NullView(view)) return;
  // Table and name go along with the target, so the view must be built again before it is called
  // through its table.
  View(view) = StreamInterface{};
}

uint32_t SetStreamInterfaceTarget(uint32_t view, uint32_t target) {
  if (NullView(view)) return 0;
  View(view).target = target;
  // Returns the address of the target field, not the target. Setting 0 detaches the view.
  return view + offsetof(StreamInterface, target);
}

// Nothing to free: the view lives in memory its builder supplied.
uint32_t ReleaseStreamInterface(uint32_t /*view*/) { return 0; }

uint32_t ResetViewTarget(uint32_t view) {
  if (NullView(view) || View(view).target == 0u) return 0;
  return CallSlotOne(View(view).target, 0, 0, 0, 0, 0, 0, 0);
}

uint32_t AcquireViewSpan(uint32_t view, uint32_t side, uint32_t maximum, uint32_t span_out) {
  if (NullView(view) || NullSpan(span_out)) return 0;
  const uint32_t target = View(view).target;
  // The empty span keeps the caller from using stale contents. A null view, by contrast, leaves
  // span_out untouched.
  if (target == 0u) {
    *GuestRecord<EngineSpan>(span_out) = EngineSpan{};
    return 0;
  }
  GuestStackScratch taken(sizeof(EngineSpan));
  // The target's return value and the span travel separately; the span is copied out whatever the
  // result is.
  const uint32_t result = CallVirtual<uint32_t>(target, kRingSlotAcquire, MappedSide(side), maximum, taken.address());
  *GuestRecord<EngineSpan>(span_out) = *GuestRecord<EngineSpan>(taken.address());
  return result;
}

uint32_t GiveBackViewSpan(uint32_t view, uint32_t side, uint32_t span) {
  return PassSpan(view, kRingSlotUndo, side, span);
}

uint32_t CommitViewSpan(uint32_t view, uint32_t side, uint32_t span) {
  return PassSpan(view, kRingSlotCommit, side, span);
}

uint32_t CountViewBytes(uint32_t view, uint32_t side) {
  if (NullView(view)) return kNoView;
  const uint32_t target = View(view).target;
  if (target == 0u) return 0;
  return CallVirtual<uint32_t>(target, kRingSlotAvailable, MappedSide(side));
}

uint32_t GetViewName(uint32_t view) {
  if (NullView(view)) return 0;
  return View(view).class_name;
}

// Finds the answer by really acquiring up to length and giving it straight back, so the target
// sees both calls. If 512 is asked and 300 granted, available_out gets 300 and the result is 0; a
// full 512 gives 1. As length caps the request, available_out tells what was granted towards it,
// not all the target holds.
uint32_t CanAcquireViewSpan(uint32_t view, uint32_t side, uint32_t length, uint32_t available_out) {
  if (NullView(view)) return 0;
  const uint32_t target = View(view).target;
  if (target == 0u) {
    if (available_out != 0u) *GuestRecord<be_u32>(available_out) = 0u;
    return 0;
  }
  GuestStackScratch taken(sizeof(EngineSpan));
  CallVirtual<uint32_t>(target, kRingSlotAcquire, MappedSide(side), length, taken.address());
  // Read before the undo call, which gets the same scratch span and may change it.
  const uint32_t acquired = GuestRecord<EngineSpan>(taken.address())->length;
  if (available_out != 0u) *GuestRecord<be_u32>(available_out) = acquired;
  CallVirtual<uint32_t>(target, kRingSlotUndo, MappedSide(side), taken.address());
  return acquired == length ? 1u : 0u;
}

uint32_t ViewUnsupported(uint32_t /*view*/) {
  // Raised as a warning, not an error; the caller gets a plain 0.
  ReportEngineError(kReportWarning, kTextViewUnsupported.address());
  return 0;
}

std::span<const GuestFunctionDef> StreamInterfaceGuestFunctions() {
  // Static, so the returned span stays valid after the call.
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(BuildStreamInterface), GUEST_FUNCTION(ClearStreamInterface),
      GUEST_FUNCTION(SetStreamInterfaceTarget), GUEST_FUNCTION(ReleaseStreamInterface),
      GUEST_FUNCTION(ResetViewTarget),      GUEST_FUNCTION(AcquireViewSpan),
      GUEST_FUNCTION(GiveBackViewSpan),     GUEST_FUNCTION(CommitViewSpan),
      GUEST_FUNCTION(CountViewBytes),       GUEST_FUNCTION(GetViewName),
      GUEST_FUNCTION(CanAcquireViewSpan),   GUEST_FUNCTION(ViewUnsupported),
  };
  return functions;
}

}  // namespace korvend::soundengine
