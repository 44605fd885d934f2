#pragma once
// A payload list: the engine's list of words (object pointers) whose nodes
// the list allocates and frees itself, as tagged blocks of the allocator
// named in its header. Nodes are appended at the end; removing a node hands
// back the one that followed, so that a walk can remove as it goes.

#include "generated/default/be.h"
#include "generated/default/guest_call.h"
#include "generated/default/record_layout.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

struct PayloadList {
  be_u32 first;
  be_u32 last;
  be_u32 allocator;
  be_i32 kind;  // the allocation kind for the nodes
  be_u32 count;
};
KORVEND_RECORD_SIZE(PayloadList, 20);

struct PayloadNode {
  be_u32 previous;
  be_u32 next;
  be_u32 payload;
};
KORVEND_RECORD_SIZE(PayloadNode, 12);

// An unlinked node holding the word at payload_address, or 0 after a code
// -3 report.
uint32_t CreatePayloadNode(uint32_t list, uint32_t payload_address);
// 1, or 0 when no node was made or an empty list still has a first node
// (reported).
uint32_t AppendPayload(uint32_t list, uint32_t payload_address);
// Unlinks and frees the node and writes the node that followed it (0 at the
// end) to *next_out; a null node is reported and writes 0.
void RemovePayloadNode(uint32_t next_out, uint32_t list, uint32_t node);

// Walks the list once, removing each node whose payload `remove` answers
// true for; answers how many were removed.
template <typename Remove>
uint32_t RemovePayloadsWhere(uint32_t list, Remove remove);

std::span<const GuestFunctionDef> PayloadListGuestFunctions();

}  // namespace korvend::soundengine

#include "generated/default/guest_thread.h"

template <typename Remove>
uint32_t korvend::soundengine::RemovePayloadsWhere(uint32_t list, Remove remove) {
  GuestStackScratch next_word(4);
  uint32_t removed = 0;
  uint32_t node = GuestRecord<PayloadList>(list)->first;
  while (node != 0u) {
    if (remove(uint32_t{GuestRecord<PayloadNode>(node)->payload})) {
      RemovePayloadNode(next_word.address(), list, node);
      node = *GuestRecord<be_u32>(next_word.address());
      ++removed;
    } else {
      node = GuestRecord<PayloadNode>(node)->next;
    }
  }
  return removed;
}
