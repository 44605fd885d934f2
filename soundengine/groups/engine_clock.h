#pragma once
// The engine clock (the first position cursor's sample position after each
// engine update, and the count of updates) and the timed events that count
// down against it: an event is due once its countdown is below zero.

#include "generated/default/be.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"
#include "soundengine/graph/engine_list.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

// Slot 0 of the event class disposes of it (deletes and frees); slot 1 is
// the deleting destructor (flags, bit 0 frees). The clock's slot 0 is its
// deleting destructor.
inline constexpr uint32_t kTimedEventSlotDispose = 0;
inline constexpr uint32_t kTimedEventSlotDelete = 1;
inline constexpr uint32_t kEngineClockSlotDelete = 0;
// The deleting destructor's slot in the engine object classes that
// DestroyObjectIfPresent disposes of.
inline constexpr uint32_t kOwnedObjectSlotDelete = 1;

struct EngineClock {
  be_u32 table;
  be_u32 reserved;
  be_u64 now;  // signed
  be_u32 updatesLow;
  be_u32 updatesHigh;
};
KORVEND_RECORD_SIZE(EngineClock, 24);
KORVEND_FIELD_AT(EngineClock, now, 8);
KORVEND_FIELD_AT(EngineClock, updatesLow, 16);

struct TimedEvent {
  be_u32 table;
  be_u32 reserved4;
  EngineListNode node;  // on the owner's event list
  be_u32 owned;
  be_u32 kind;
  be_i32 countdown;  // due below 0
  be_u32 reserved28;
  be_u64 lastAdvance;  // 0: never advanced
};
KORVEND_RECORD_SIZE(TimedEvent, 40);
KORVEND_FIELD_AT(TimedEvent, node, 8);
KORVEND_FIELD_AT(TimedEvent, kind, 20);
KORVEND_FIELD_AT(TimedEvent, countdown, 24);
KORVEND_FIELD_AT(TimedEvent, lastAdvance, 32);

// A zeroed clock, or 0 reported with code -3.
uint32_t CreateEngineClock(uint32_t allocator);
uint32_t DestroyEngineClock(uint32_t clock, uint32_t flags);
void AdvanceEngineClock(uint32_t clock, int64_t now);
int64_t GetClockNow(uint32_t clock);

// An event of the kind with countdown 0, or 0 reported with code -3.
uint32_t CreateTimedEvent(uint32_t allocator, uint32_t kind);
// Does not unlink: the owner takes the event off its list first.
uint32_t DeleteTimedEvent(uint32_t event, uint32_t flags);
// Slot 0 of the event class: deletes and frees it.
void DisposeTimedEvent(uint32_t event);
int32_t AddEventCountdown(uint32_t event, int32_t amount);
// Subtracts the time since the last advance (low words, modulo 2^32); the
// first advance only records the time.
int32_t AdvanceEventCountdown(uint32_t event, int64_t now);
// Calls the object's deleting destructor with flags 1; 0 does nothing.
void DestroyObjectIfPresent(uint32_t object);
// The clock classes' operation that has no work.
void EmptyClockOperation(uint32_t object);

std::span<const GuestFunctionDef> EngineClockGuestFunctions();
std::span<GuestGlobalBase* const> EngineClockGuestGlobals();

}  // namespace korvend::soundengine
