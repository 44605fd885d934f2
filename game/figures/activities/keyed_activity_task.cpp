/*
 * Runs up to three keyed activities out of one task's work area. A start claims a free entry under
 * its key and calls the installer from the key's table row, which can fill in the four handler
 * words. The update pass then calls init once and update on every pass, and frees an entry whose
 * ending bit is set after running its exit handler. The state word is shared: a handler or an
 * outside caller asks for the end by setting that bit, and the update pass does the freeing.
 * Lookups by key see the entries in use and nothing else.
 */
#include "game/figures/activities/keyed_activity_task.h"

#include "game/figures/activities/image_constants_markers.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_call.h"
#include "platform/runtime/logging.h"

#include <cstring>

namespace korvend::figures {
namespace {

// The entries follow an 8-byte head at 968 bytes each, so slot 2 lies at work + 8 + 1936 = work +
// 1944.
uint32_t EntryAddress(uint32_t work, int32_t slot) {
  return work + static_cast<uint32_t>(offsetof(KeyedActivityWork, entries)) +
         static_cast<uint32_t>(slot) * static_cast<uint32_t>(sizeof(Task47Entry));
}

Task47Entry& Entry(uint32_t entry) { return *GuestRecord<Task47Entry>(entry); }

// A handler word of 0 means the kind has no such handler, so a kind may install fewer than four.
void CallHandler(uint32_t handler, uint32_t entry) {
  if (handler != 0u) CallGuest<void>(handler, entry);
}

// The key and body stay as they were; lookups test the in-use bit, so the old key no longer
// matches.
void ClearHandlers(Task47Entry& e) {
  e.init = 0u;
  e.update = 0u;
  e.exit = 0u;
  e.draw = 0u;
  e.state = e.state.get() & ~kTask47StateBits;
}

// The installer of `key`'s row; a key outside the table has none.
uint32_t InstallerFor(int32_t key) {
  if (key < 0 || key >= kActivityKeyCount) {
    VELA_LOG("figures", spdlog::level::warn, "keyed activity {} has no row in the handler table; it runs no handlers",
             key);
    return 0u;
  }
  return (*kActivityHandlerTable)[static_cast<size_t>(key)].get();
}

}  // namespace

uint32_t CreateKeyedActivityTask(uint32_t options) {
  const tasks::TaskPtr task =
      tasks::CreateTask(kKeyedActivityTaskId, static_cast<int32_t>(sizeof(KeyedActivityWork)), kKeyedActivityTaskGroup);
  if (!task) {
    VELA_LOG("figures", spdlog::level::err, "CreateKeyedActivityTask: no task record for task {}",
             kKeyedActivityTaskId);
    return 0;
  }
  tasks::SetTaskHandlers(task, GuestAddressOf<&InitKeyedActivityTask>(), GuestAddressOf<&UpdateKeyedActivityTask>(),
                         GuestAddressOf<&ExitKeyedActivityTask>(), GuestAddressOf<&DrawKeyedActivityTask>());
  tasks::SetTaskOptions(task, options);
  return 1;
}

void InitKeyedActivityTask(uint32_t work) {
  KeyedActivityWork& w = *GuestRecord<KeyedActivityWork>(work);
  std::memset(static_cast<void*>(&w), 0, sizeof(KeyedActivityWork));
  w.entry_count = 0;
  for (Task47Entry& e : w.entries) {
    e.state = 0u;
    // Key 0 is within the table's range, so the zero fill alone could not stand for an unused
    // entry.
    e.key = -1;
  }
  w.enabled = 1;
}

void UpdateKeyedActivityTask(uint32_t work) {
  KeyedActivityWork& w = *GuestRecord<KeyedActivityWork>(work);
  for (int32_t slot = 0; slot < kTask47EntrySlots; ++slot) {
    const uint32_t entry = EntryAddress(work, slot);
    Task47Entry& e = Entry(entry);
    if ((e.state.get() & kTask47InUse) == 0u) continue;
    if ((e.state.get() & kTask47Started) == 0u) {
      CallHandler(e.init.get(), entry);
      // The bit is added to the state as it reads after init, so an ending bit set inside init is
      // kept.
      e.state = e.state.get() | kTask47Started;
    }
    CallHandler(e.update.get(), entry);
    // Read again because the update handler may have just set the ending bit. An entry marked
    // before its first pass still gets its init and one update, then its exit, all in that pass.
    const uint32_t state = e.state.get();
    if ((state & kTask47Ending) != 0u && (state & kTask47InUse) != 0u) {
      EndTask47Entry(entry);
      w.entry_count = w.entry_count.get() - 1;
    }
  }
}

void ExitKeyedActivityTask(uint32_t work) {
  for (int32_t slot = 0; slot < kTask47EntrySlots; ++slot) EndTask47Entry(EntryAddress(work, slot));
}

void DrawKeyedActivityTask(uint32_t work) {
  for (int32_t slot = 0; slot < kTask47EntrySlots; ++slot) {
    const uint32_t entry = EntryAddress(work, slot);
    const Task47Entry& e = Entry(entry);
    if ((e.state.get() & kTask47InUse) != 0u) CallHandler(e.draw.get(), entry);
  }
}

void EndTask47Entry(uint32_t entry) {
  Task47Entry& e = Entry(entry);
  if ((e.state.get() & kTask47InUse) == 0u) return;
  // The exit handler runs while the key, body and state bits are still in place; clearing first
  // would also lose the handler's address.
  CallHandler(e.exit.get(), entry);
  ClearHandlers(e);
}

uint32_t KeyedActivityWorkArea() {
  const tasks::TaskPtr task = tasks::FindLiveTask(kKeyedActivityTaskId);
  return task ? tasks::GetTaskWorkArea(task) : 0u;
}

uint32_t FindTask47Entry(int32_t key) {
  const uint32_t work = KeyedActivityWorkArea();
  if (work == 0u) return 0u;
  for (int32_t slot = 0; slot < kTask47EntrySlots; ++slot) {
    const uint32_t entry = EntryAddress(work, slot);
    const Task47Entry& e = Entry(entry);
    if ((e.state.get() & kTask47InUse) != 0u && e.key.get() == key) return entry;
  }
  return 0u;
}

uint32_t StartTask47Entry(int32_t key) {
  const uint32_t work = KeyedActivityWorkArea();
  if (work == 0u) return 0;
  KeyedActivityWork& w = *GuestRecord<KeyedActivityWork>(work);
  // A key holds at most one entry, so the first match of a lookup is the sole one. A key marked to
  // end is refused as well until the update pass has freed its entry.
  if (w.enabled == 0u || FindTask47Entry(key) != 0u) return 0;
  for (int32_t slot = 0; slot < kTask47EntrySlots; ++slot) {
    const uint32_t entry = EntryAddress(work, slot);
    Task47Entry& e = Entry(entry);
    if ((e.state.get() & kTask47InUse) != 0u) continue;
    std::memset(static_cast<void*>(&e), 0, sizeof(Task47Entry));
    e.key = -1;
    e.state = kTask47InUse;
    w.entry_count = w.entry_count.get() + 1;
    e.key = key;
    // The installer's result is not read. With a key outside the table the start still answers 1,
    // and the entry stays in use without handlers until it is marked.
    CallHandler(InstallerFor(key), entry);
    return 1;
  }
  return 0;
}

void MarkTask47Entry(int32_t key) {
  if (const uint32_t entry = FindTask47Entry(key)) Entry(entry).state = Entry(entry).state.get() | kTask47Ending;
}

uint32_t IsTask47EntryDone(int32_t key) {
  const uint32_t entry = FindTask47Entry(key);
  return entry == 0u || (Entry(entry).state.get() & kTask47Ending) != 0u ? 1u : 0u;
}

std::optional<uint8_t> GetTask47EntryFlags(int32_t key) {
  const uint32_t entry = FindTask47Entry(key);
  if (entry == 0u) return std::nullopt;
  // A started entry that is not ending has 0xC0000000 in its state word and gives 0xC0.
  return static_cast<uint8_t>(Entry(entry).state.get() >> 24);
}

}  // namespace korvend::figures
