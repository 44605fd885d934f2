/*
 * Keeps the engine's time and the countdowns measured against it, as guest objects with class
 * tables. An update stores the new time with AdvanceEngineClock; GetClockNow reads it back, and
 * AdvanceEventCountdown takes a time from its caller and lowers one event by the difference from
 * that event's previous advance. Clock and events are allocated as tagged blocks and freed through
 * deleting destructors that release the memory only when bit 0 of the flags is set.
 */
#include "soundengine/groups/engine_clock.h"

#include "generated/default/guest_class.h"
#include "soundengine/core/allocator.h"
#include "soundengine/core/engine_report.h"
#include "soundengine/groups/group_records_constants.h"

namespace korvend::soundengine {
namespace {

constexpr uint32_t kClockAlignment = 4;
constexpr int32_t kTimedEventAllocatorKind = 2;

// The slot order is fixed by the kEngineClockSlot and kTimedEventSlot constants: the clock deletes
// through slot 0, the event through slot 1.
GuestClassTable<2> kEngineClockTable{"kEngineClockTable",
                                     {GuestSlot<&DestroyEngineClock>(), GuestSlot<&EmptyClockOperation>()}};
GuestClassTable<2> kTimedEventTable{"kTimedEventTable",
                                    {GuestSlot<&DisposeTimedEvent>(), GuestSlot<&DeleteTimedEvent>()}};

EngineClock& Clock(uint32_t clock) { return *GuestRecord<EngineClock>(clock); }
TimedEvent& Event(uint32_t event) { return *GuestRecord<TimedEvent>(event); }

}  // namespace

uint32_t CreateEngineClock(uint32_t allocator) {
  const uint32_t clock =
      AllocZeroedFromAllocator(sizeof(EngineClock), allocator, kTagEngineClock.address(), kClockAlignment);
  if (clock == 0u) {
    ReportEngineErrorByCode(kReportError, kTextEngineClockNoMemory.address(), kEngineErrorMemory);
    return 0;
  }
  // The block arrives zeroed, so the time and both update words already start at 0 and only the
  // table is missing.
  Clock(clock).table = kEngineClockTable.address();
  return clock;
}

uint32_t DestroyEngineClock(uint32_t clock, uint32_t flags) {
  Clock(clock).table = kEngineClockTable.address();
  // With bit 0 clear the storage stays with the caller. The address is returned in both cases, and
  // after a free it must not be used as a clock.
  if ((flags & 1u) != 0u) FreeTaggedBlock(clock, sizeof(EngineClock));
  return clock;
}

void AdvanceEngineClock(uint32_t clock, int64_t now) {
  EngineClock& c = Clock(clock);
  c.now = static_cast<uint64_t>(now);
  const uint32_t low = uint32_t{c.updatesLow} + 1u;
  c.updatesLow = low;
  // The two words form one 64-bit count. When the low word goes from 0xFFFFFFFF to 0, the carry
  // goes into the high word.
  if (low == 0u) c.updatesHigh = uint32_t{c.updatesHigh} + 1u;
}

int64_t GetClockNow(uint32_t clock) { return static_cast<int64_t>(uint64_t{Clock(clock).now}); }

uint32_t CreateTimedEvent(uint32_t allocator, uint32_t kind) {
  const uint32_t event = AllocTaggedBlock(sizeof(TimedEvent), allocator, kTimedEventAllocatorKind,
                                          kTagTimedEvent.address(), kClockAlignment);
  if (event == 0u) {
    ReportEngineErrorByCode(kReportError, kTextTimedEventNoMemory.address(), kEngineErrorMemory);
    return 0;
  }
  TimedEvent& e = Event(event);
  // Clears the whole block, including lastAdvance, whose 0 marks an event not yet advanced. The
  // table has to be written after this, or it would be cleared too.
  e = TimedEvent{};
  e.table = kTimedEventTable.address();
  e.kind = kind;
  return event;
}

uint32_t DeleteTimedEvent(uint32_t event, uint32_t flags) {
  Event(event).table = kTimedEventTable.address();
  if ((flags & 1u) != 0u) FreeTaggedBlock(event, sizeof(TimedEvent));
  return event;
}

// Goes through the table rather than calling DeleteTimedEvent directly, so the event's own class
// decides what slot 1 does.
void DisposeTimedEvent(uint32_t event) { CallVirtual<uint32_t>(event, kTimedEventSlotDelete, 1u); }

int32_t AddEventCountdown(uint32_t event, int32_t amount) {
  TimedEvent& e = Event(event);
  // Adding as unsigned words makes overflow wrap instead of being undefined. A negative amount
  // brings the event nearer: 100 plus -150 gives -50, which is due.
  const int32_t countdown = static_cast<int32_t>(static_cast<uint32_t>(int32_t{e.countdown}) + static_cast<uint32_t>(amount));
  e.countdown = countdown;
  return countdown;
}

int32_t AdvanceEventCountdown(uint32_t event, int64_t now) {
  TimedEvent& e = Event(event);
  const uint64_t previous = e.lastAdvance;
  e.lastAdvance = static_cast<uint64_t>(now);
  if (previous != 0u) {
    // The difference is previous minus now, so adding it lowers the countdown. With previous 1000,
    // now 1480 and countdown 500, it is 0xFFFFFE20 (-480) and leaves 20; an advance at 1510 then
    // adds -30 and gives -10, which is due.
    const uint32_t elapsed = static_cast<uint32_t>(previous) - static_cast<uint32_t>(static_cast<uint64_t>(now));
    e.countdown = static_cast<int32_t>(static_cast<uint32_t>(int32_t{e.countdown}) + elapsed);
  }
  return e.countdown;
}

void DestroyObjectIfPresent(uint32_t object) {
  // Fits only classes whose deleting destructor is slot 1. An EngineClock has EmptyClockOperation
  // there, so passing one would free nothing.
  if (object != 0u) CallVirtual<uint32_t>(object, kOwnedObjectSlotDelete, 1u);
}

void EmptyClockOperation(uint32_t) {}

std::span<const GuestFunctionDef> EngineClockGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(CreateEngineClock),     GUEST_FUNCTION(DestroyEngineClock),
      GUEST_FUNCTION(AdvanceEngineClock),    GUEST_FUNCTION(GetClockNow),
      GUEST_FUNCTION(CreateTimedEvent),      GUEST_FUNCTION(DeleteTimedEvent),
      GUEST_FUNCTION(DisposeTimedEvent),     GUEST_FUNCTION(AddEventCountdown),
      GUEST_FUNCTION(AdvanceEventCountdown), GUEST_FUNCTION(DestroyObjectIfPresent),
      GUEST_FUNCTION(EmptyClockOperation),
  };
  return functions;
}

std::span<GuestGlobalBase* const> EngineClockGuestGlobals() {
  static GuestGlobalBase* const globals[] = {&kEngineClockTable, &kTimedEventTable};
  return globals;
}

}  // namespace korvend::soundengine
