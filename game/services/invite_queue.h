#pragma once
// The accepted-invite queue: a double-ended queue of InviteRecord inside the
// system state (the title screen makes the user at its front the active
// user). Elements lie one per block; the map holds the blocks in ring order
// from the first-element offset, and blocks are kept for reuse until the
// queue is cleared.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::services {

inline constexpr uint32_t kInviteInformationBytes = 84;

struct InviteRecord {
  be_u32 user;
  uint8_t information[kInviteInformationBytes];  // the platform's, kept as received
};
KORVEND_RECORD_SIZE(InviteRecord, 88);

struct OnlineList {
  be_u32 owner;  // a 4-byte block that points back at the queue
  uint8_t pad_04[12];
  be_u32 map;        // guest array of block addresses
  be_u32 map_size;   // entries of the map
  be_u32 offset;     // map index of the first element
  be_u32 count;
};
KORVEND_RECORD_SIZE(OnlineList, 0x20);
KORVEND_FIELD_AT(OnlineList, map, 0x10);
KORVEND_FIELD_AT(OnlineList, count, 0x1C);

// Appends a copy of the `bytes` at the guest address `record`; one queue
// always holds elements of one size.
void PushQueueElement(uint32_t queue, uint32_t record, uint32_t bytes);
// Appends a copy of the invite record at the guest address `record`.
void PushInvite(uint32_t queue, uint32_t record);
// An empty queue with its owner block.
void ConstructQueue(uint32_t queue);
// The front record's guest address; 0 when the queue is empty.
uint32_t FrontInvite(uint32_t queue);
void PopFrontInvite(uint32_t queue);
// Pops every element (the offset is 0 afterwards), keeping the blocks.
void PopAllInvites(uint32_t queue);
// Pops every element, frees every block from the last map entry to the
// first, then the map.
void ClearOnlineList(uint32_t queue);  // 0x82154BA8

// The initialiser row of the queue in the system state and its exit stub.
void ConstructOnlineList();  // 0x824FA408
void DestroyOnlineList();    // 0x825010D8

}  // namespace korvend::services
