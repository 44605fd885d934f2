/*
 * Threads listener records through doubly linked lists over one fixed pool in guest memory, with
 * guest addresses as links and 0 as the end. InitEventTable chains the pool into the free list;
 * adding moves a record from there to the head of its kind's list, and removing moves it back, so
 * between calls a record sits in one list at a time. DispatchEvent first copies the due listeners
 * to a local array and then calls them, which lets a callback add or remove listeners while the
 * dispatch runs.
 */
#include "game/data/event_bus.h"

#include "generated/default/guest_call.h"

#include <array>
#include <cstddef>

namespace korvend::data {

GuestGlobal<EventTable> gEventTable{"EventTable", PinnedAt{0x825B43B0}};

namespace {

EventListener& ListenerAt(uint32_t address) { return *GuestRecord<EventListener>(address); }

// With the table at 0x825B43B0, index 2 gives 0x825B43B0 + 0x20 + 2 * 20 = 0x825B43F8.
uint32_t AddressOfRecord(uint32_t index) {
  return gEventTable.address() + offsetof(EventTable, pool) + index * sizeof(EventListener);
}

bool IsSetUp() { return gEventTable->initialised == 1u; }

// `kind` indexes the channels unchecked, so the caller tests its range first.
bool HasListener(uint32_t kind, uint32_t callback, uint32_t context) {
  for (uint32_t at = gEventTable->channels[kind].head; at != 0; at = ListenerAt(at).next) {
    const EventListener& listener = ListenerAt(at);
    if (listener.callback == callback && listener.context == context) return true;
  }
  return false;
}

// Takes the record at the head of the free list; 0 when none is left.
uint32_t TakeFreeRecord() {
  EventTable& table = *gEventTable;
  uint32_t taken = table.free_head;
  if (taken == 0) return 0;
  EventListener& record = ListenerAt(taken);
  table.free_head = record.next;
  // A list head has previous 0, and the next record inherits that value here, so the new free head
  // never points back at the record just taken.
  if (record.next != 0u) ListenerAt(record.next).previous = record.previous;
  if (record.previous != 0u) ListenerAt(record.previous).next = record.next;
  return taken;
}

// Pushes a record that left its kind's list on the free list.
void FreeRecord(uint32_t freed) {
  EventTable& table = *gEventTable;
  EventListener& record = ListenerAt(freed);
  // Both links are overwritten, so the record must already be unlinked from its kind's list;
  // clearing its callback and context is the caller's part too.
  record.next = table.free_head;
  record.previous = 0;
  if (table.free_head != 0u) {
    EventListener& old_head = ListenerAt(table.free_head);
    record.previous = old_head.previous;
    old_head.previous = freed;
  }
  table.free_head = freed;
}

// A collected listener, with what its record held when it was collected.
struct DueListener {
  uint32_t record;
  uint32_t callback;
  uint32_t context;
};

}  // namespace

void InitEventTable() {
  EventTable& table = *gEventTable;
  // Record 0 gets previous 0 and record 127 gets next 0, so the free list starts out in address
  // order.
  for (uint32_t i = 0; i < kEventListenerCount; ++i) {
    table.pool[i] = EventListener{};
    table.pool[i].previous = i == 0 ? 0u : AddressOfRecord(i - 1);
    table.pool[i].next = i + 1 == kEventListenerCount ? 0u : AddressOfRecord(i + 1);
  }
  table.free_head = AddressOfRecord(0);
  for (EventChannel& channel : table.channels) channel = {1u, 0u};
  table.initialised = 1;
}

uint32_t AddEventListener(uint32_t kind, uint32_t callback, uint32_t context) {
  // The range test has to come before HasListener, which reads the channel of `kind`.
  if (!IsSetUp() || kind >= kEventKindCount || HasListener(kind, callback, context)) return 0;
  uint32_t added = TakeFreeRecord();
  if (added == 0) return 0;
  EventListener& record = ListenerAt(added);
  // Wipes the free-list links. Without this, the first listener of an empty kind would keep its
  // old next and run on into the free records.
  record = EventListener{};
  record.callback = callback;
  record.context = context;
  record.active = 1;

  EventChannel& channel = gEventTable->channels[kind];
  if (channel.head != 0u) {
    EventListener& old_head = ListenerAt(channel.head);
    record.next = channel.head;
    record.previous = old_head.previous;
    old_head.previous = added;
  }
  channel.head = added;
  return 1;
}

uint32_t RemoveEventListener(uint32_t kind, uint32_t callback, uint32_t context) {
  if (!IsSetUp() || kind >= kEventKindCount) return 0;
  EventChannel& channel = gEventTable->channels[kind];
  uint32_t found = channel.head;
  // The first match is the only one, since adding refuses a second listener with the same callback
  // and context.
  while (found != 0 && (ListenerAt(found).callback != callback || ListenerAt(found).context != context)) {
    found = ListenerAt(found).next;
  }
  if (found == 0) return 0;

  EventListener& record = ListenerAt(found);
  // The neighbours are joined while the record still holds its links; only then may it be wiped.
  // The wipe also clears `active`, which is how a dispatch in progress notices the removal.
  if (channel.head == found) channel.head = record.next;
  if (record.previous != 0u) ListenerAt(record.previous).next = record.next;
  if (record.next != 0u) ListenerAt(record.next).previous = record.previous;
  record = EventListener{};
  FreeRecord(found);
  return 1;
}

uint32_t ShutdownEventTable() {
  be_u32& initialised = gEventTable->initialised;
  if (initialised == 0u) return 0;
  initialised = 0u;
  return 1;
}

void DispatchEvent(uint32_t kind, uint32_t argument) {
  if (!IsSetUp() || kind >= kEventKindCount) return;
  const EventChannel& channel = gEventTable->channels[kind];
  // Tested once, before collecting: a callback that clears this word affects later dispatches, not
  // this one.
  if (channel.enabled != 1u) return;

  // As large as the pool, so a kind that holds every record still fits.
  std::array<DueListener, kEventListenerCount> collected{};
  uint32_t count = 0;
  for (uint32_t at = channel.head; at != 0 && count < kEventListenerCount; at = ListenerAt(at).next) {
    const EventListener& listener = ListenerAt(at);
    if (listener.callback != 0u && listener.active != 0) collected[count++] = {at, listener.callback, listener.context};
  }
  // The newest listener is at the head, so the last one collected is the oldest.
  while (count > 0) {
    // Listeners added as A, B, C are collected as C, B, A and so called as A, B, C.
    const DueListener& due = collected[--count];
    const EventListener& listener = ListenerAt(due.record);
    // An earlier callback may have removed this listener (its record is then
    // empty, or already reused by a listener added since): skip it.
    bool still_there = listener.active != 0 && listener.callback == due.callback && listener.context == due.context;
    if (still_there) CallGuest(due.callback, due.context, argument);
  }
}

}  // namespace korvend::data
