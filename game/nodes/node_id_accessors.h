#pragma once
// The accessors that read or change one of task 7's nodes by its id, for
// the objective handlers. Each gives its absent result when task 7 or the
// node is missing; a null out pointer suppresses the copy.

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::nodes {

int32_t GetTask7NodeScreenPoint(int32_t id, GuestPtr<be_f32> out);  // 1; 0
int32_t GetTask7NodeStrength(int32_t id, GuestPtr<be_i32> out);     // 1; 0
int32_t GetTask7NodeWord(int32_t id);                               // the kind; 1
int32_t GetTask7NodeByte(int32_t id);                               // `pairShown`; 0
uint32_t GetTask7NodeModelInstance(int32_t id);                     // 0
float GetTask7NodeStep(int32_t id);                                 // `frameStep`; the fallback
float GetTask7NodeAnimLength(int32_t id);                           // `postReleaseTimer`; the base value
// -1 absent; 0 not an objective; 1 objective not tallied; 2 or 3 (node
// flag 0x1) tallied objective.
int32_t GetTask7NodeClassCode(int32_t id);
// Stores the three floats of in (never null) as the anchor vector; 0.
int32_t SetTask7NodeAnchorVector(int32_t id, GuestPtr<be_f32> in);
// strength -= amount, floored at 0; damageTaken += amount; 1, or 0.
int32_t DamageTask7Node(int32_t id, int32_t amount);
// Tallies a not-yet-tallied node once, then mode 0 clears flag 0x8, 1 sets
// it, 2 sets 0xC.
void UpdateTask7NodeFlags(int32_t id, uint32_t mode);
// on zero switches the node off (flag 0x20000) and releases its lock;
// non-zero switches it on.
void SetTask7NodeEnabled(int32_t id, uint8_t on);

}  // namespace korvend::nodes
