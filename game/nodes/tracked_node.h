#pragma once
// The tracked node (the one the player routines follow) as they read and
// mark it through its motion flags. No node means no task 7, no tracked
// node or one whose motion flags lack 0x80000000.

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::nodes {

// 0 (no node, or motion flag 0x02000000, 0x10000000 or 0x40000000: out
// untouched); else the position into out (when given) and 10 (motion flag
// 0x00800000) or 20, plus 1 with 0x20000000 or 0x04000000.
int32_t GetTask7TrackedNodeState(GuestPtr<be_f32> out);
// Without motion flags 0x01000000 and 0x08000000: sets 0x18000000.
void SetTask7TrackedNodeBits18();
// Without 0x01000000 and 0x00800000: sets 0x60000000.
void SetTask7TrackedNodeBits60();
// Without 0x01000000 and with 0x00800000: sets 0x20000000.
void SetTask7TrackedNodeBit20();

}  // namespace korvend::nodes
