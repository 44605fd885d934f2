#pragma once
// The accessors that walk all of task 7's nodes for the objective handlers.

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::nodes {

// The ids of objective nodes not pending removal, at most max of them,
// into out; the number written (0 without task 7).
int32_t ScanTask7NodeList(int32_t max, GuestPtr<be_i32> out);
// Node flag 0x20 of every node becomes bit 0 of on.
void SetTask7AllNodesFlag20(uint32_t on);
// Node flag 0x1000 of every node of kind 29 becomes bit 0 of on.
void SetTask7Kind29NodesFlag1000(uint32_t on);

}  // namespace korvend::nodes
