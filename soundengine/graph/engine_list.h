#pragma once
// The engine's intrusive doubly linked list: a three-word record {head,
// tail, count} and two-word nodes {prev, next} embedded in the listed
// records. Nothing here allocates; consistency faults are reported and the
// operation goes on.

#include "generated/default/be.h"
#include "generated/default/guest_call.h"
#include "generated/default/record_layout.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

struct EngineList {
  be_u32 head;
  be_u32 tail;
  be_u32 count;
};
KORVEND_RECORD_SIZE(EngineList, 12);

struct EngineListNode {
  be_u32 prev;
  be_u32 next;
};
KORVEND_RECORD_SIZE(EngineListNode, 8);

void PushListFront(uint32_t list, uint32_t node);
// Links node before existing, which is a list's head.
void InsertNodeBefore(uint32_t existing, uint32_t node);
// A null node is reported and the list is left as it is.
void UnlinkListNode(uint32_t list, uint32_t node);
void PushListBack(uint32_t list, uint32_t node);
// Links node after reference, which is a list's tail.
void InsertListNodeAfter(uint32_t reference, uint32_t node);

std::span<const GuestFunctionDef> EngineListGuestFunctions();

}  // namespace korvend::soundengine
