#pragma once
// The event bus: modules register a callback for a numbered event kind and
// any other module raises that kind with one argument word. A fixed table of
// three kinds and 128 listener records; it never allocates.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::data {

constexpr uint32_t kEventKindCount = 3;
constexpr uint32_t kEventListenerCount = 128;

struct EventChannel {
  be_u32 enabled;  // a kind is raised only while this is 1
  be_u32 head;     // the newest listener of the kind, or 0
};
KORVEND_RECORD_SIZE(EventChannel, 8);

// The same two links serve the free list and a kind's list.
struct EventListener {
  be_u32 previous;
  be_u32 next;
  be_u32 context;
  be_u32 callback;  // guest function (context, argument)
  uint8_t active;   // 1 while the record is in a kind's list
  uint8_t pad_11[3];
};
KORVEND_RECORD_SIZE(EventListener, 20);
KORVEND_FIELD_AT(EventListener, callback, 12);
KORVEND_FIELD_AT(EventListener, active, 16);

struct EventTable {
  EventChannel channels[kEventKindCount];
  be_u32 initialised;
  be_u32 free_head;  // 0 when the pool is used up
  EventListener pool[kEventListenerCount];
};
KORVEND_RECORD_SIZE(EventTable, 2592);
KORVEND_FIELD_AT(EventTable, initialised, 0x18);
KORVEND_FIELD_AT(EventTable, free_head, 0x1C);
KORVEND_FIELD_AT(EventTable, pool, 0x20);

extern GuestGlobal<EventTable> gEventTable;  // 0x825B43B0

// Chains every record into the free list and enables every kind; a second
// call forgets every listener.
void InitEventTable();

// 1 when added; 0 when the table is not set up, the kind is not 0..2, the
// kind already has this callback with this context, or no record is free.
uint32_t AddEventListener(uint32_t kind, uint32_t callback, uint32_t context);

// 1 when the kind's listener with this callback and context was found and
// its record went back to the free list; 0 when the table is not set up, the
// kind is not 0..2 or no such listener is registered under it.
uint32_t RemoveEventListener(uint32_t kind, uint32_t callback, uint32_t context);

// Clears the initialised word, after which nothing is added, removed or
// dispatched; 1 when it was set, else 0. The records stay as they are.
uint32_t ShutdownEventTable();

// Calls callback(context, argument) of every listener of the kind, oldest
// first; a listener added during the dispatch is not called by it, nor is one
// removed by an earlier callback of the same dispatch. Nothing when the table
// is not set up or the kind is disabled or not 0..2.
void DispatchEvent(uint32_t kind, uint32_t argument);

}  // namespace korvend::data
