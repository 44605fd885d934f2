/*
 * Keeps records first in, first out in guest memory, and builds and tears down the one queue
 * inside the system state. The map is a ring of block addresses: a push fills the slot after the
 * last element, while a pop only moves the offset and count, so its block stays for later pushes.
 * The map starts absent and grows when full. Clearing frees the blocks and the map; destruction
 * also frees the owner block.
 */
#include "game/services/invite_queue.h"

#include "game/core/system_state.h"
#include "game/memory/memory_api.h"
#include "generated/default/guest_pointer.h"
#include "platform/crt/exit_handlers.h"

#include <cstring>

namespace korvend::services {
namespace {

constexpr uint32_t kFirstMapSize = 8;
constexpr uint32_t kOnlineListStub = 0x825010D8;

OnlineList& QueueAt(uint32_t queue) { return *GuestRecord<OnlineList>(queue); }

be_u32* MapOf(const OnlineList& list) { return GuestRecord<be_u32>(list.map); }

// Wraps past the end of the map: offset 6, index 3 and size 8 give slot 1. The map size must not
// be 0.
uint32_t SlotOf(const OnlineList& list, uint32_t index) { return (list.offset + index) % list.map_size; }

// A map twice as large (at least kFirstMapSize entries) with the blocks
// moved to ring order from index 0.
void GrowMap(OnlineList& list) {
  uint32_t old_size = list.map_size;
  uint32_t new_size = old_size == 0 ? kFirstMapSize : old_size * 2;
  uint32_t map = core::OperatorNew(new_size * 4);
  be_u32* entries = GuestRecord<be_u32>(map);
  for (uint32_t i = 0; i < new_size; ++i) entries[i] = 0;
  // SlotOf still needs the old offset and size, so the fields change only after this copy. With
  // size 8 and offset 3, old slot 3 moves to 0 and old slot 2 to 7.
  for (uint32_t i = 0; i < old_size; ++i) entries[i] = MapOf(list)[SlotOf(list, i)];
  if (list.map != 0u) core::OperatorDelete(list.map);
  list.map = map;
  list.map_size = new_size;
  list.offset = 0;
}

uint32_t OnlineListAddress() {
  return core::gSystemState.address() + offsetof(core::SystemState, invite_queue);
}

}  // namespace

void PushQueueElement(uint32_t queue, uint32_t record, uint32_t bytes) {
  OnlineList& list = QueueAt(queue);
  // Growth replaces the map, so it must come before the slot is taken. It also covers the first
  // push, where count and size are both 0.
  if (list.count == list.map_size) GrowMap(list);
  be_u32& block = MapOf(list)[SlotOf(list, list.count)];
  // A block left by an earlier pop is reused as it is, whatever `bytes` says.
  if (block == 0u) block = core::OperatorNew(bytes);
  std::memcpy(GuestRecord<uint8_t>(block), GuestRecord<uint8_t>(record), bytes);
  list.count = list.count + 1;
}

void PushInvite(uint32_t queue, uint32_t record) { PushQueueElement(queue, record, sizeof(InviteRecord)); }

void ConstructQueue(uint32_t queue) {
  OnlineList& list = QueueAt(queue);
  uint32_t owner = core::OperatorNewOrZero(4);
  if (owner != 0) *GuestRecord<be_u32>(owner) = queue;
  list.owner = owner;
  list.map = 0;
  list.map_size = 0;
  list.offset = 0;
  list.count = 0;
}

uint32_t FrontInvite(uint32_t queue) {
  const OnlineList& list = QueueAt(queue);
  return list.count == 0u ? 0u : uint32_t{MapOf(list)[list.offset]};
}

void PopFrontInvite(uint32_t queue) {
  OnlineList& list = QueueAt(queue);
  if (list.count == 0u) return;
  list.offset = (list.offset + 1) % list.map_size;
  list.count = list.count - 1;
  if (list.count == 0u) list.offset = 0;
}

void PopAllInvites(uint32_t queue) {
  OnlineList& list = QueueAt(queue);
  while (list.count != 0u) PopFrontInvite(queue);
  list.offset = 0;
}

void ClearOnlineList(uint32_t queue) {
  PopAllInvites(queue);
  OnlineList& list = QueueAt(queue);
  // Walks the whole map, not just the counted elements, because popped blocks remain in it.
  for (uint32_t i = list.map_size; i-- > 0;) {
    if (MapOf(list)[i] != 0u) core::OperatorDelete(MapOf(list)[i]);
  }
  if (list.map != 0u) core::OperatorDelete(list.map);
  list.map = 0;
  list.map_size = 0;
}

void ConstructOnlineList() {
  ConstructQueue(OnlineListAddress());
  crt::atexit(kOnlineListStub);
}

void DestroyOnlineList() {
  uint32_t queue = OnlineListAddress();
  ClearOnlineList(queue);
  core::OperatorDelete(QueueAt(queue).owner);
  QueueAt(queue).owner = 0;
}

}  // namespace korvend::services
