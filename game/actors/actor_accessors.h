#pragma once
// The actor pool's accessors. A null node (address 0) and a missing task 22
// get the fixed answers listed with each.

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::actors {

// Resets the 104-byte spawn block at `record` (a stack record or a node).
void InitActorNode(uint32_t record);
// The first node after `node` in the active list (towards the older ones)
// whose kindMask shares a bit with `mask`; 0 for a null node or none.
uint32_t FindActorByMask(uint32_t node, uint32_t mask);
// Stores the newest matching node at `out` (0 when none) and answers
// activeCount; without out it answers 0, without task 22 it stores 0 and
// answers 0.
int32_t FindFirstActorByMask(uint32_t out, uint32_t mask);
// ORs bits into eventFlags and stickyFlags.
void SetActorFlagBits(uint32_t node, uint32_t bits);
int32_t GetActorPlayerIndex(uint32_t node);  // -1 for a null node
int32_t GetActorParamA(uint32_t node);       // kindIndex; 0
int32_t GetActorParamB(uint32_t node);       // ownerId; -1
int32_t GetActorParamC(uint32_t node);       // paramC; 0
float GetActorAimWeight(uint32_t node);      // ClearFloat
// Copy worldPosition / lastWorldPosition to out (when given); 1, 0 for a
// null node.
int32_t GetActorWorldPosition(uint32_t node, GuestPtr<be_f32> out);
int32_t GetActorLastWorldPosition(uint32_t node, GuestPtr<be_f32> out);
uint32_t TestActorSpawnBitA(uint32_t node);
uint32_t TestActorSpawnBitB(uint32_t node);
uint32_t TestActorSpawnBitC(uint32_t node);
// The pool's scales: without task 22 UnitFloat and nothing stored; else the
// float at `in` (when given) is stored first and the scale answered.
float ActorPoolTimeScaleA(GuestPtr<be_f32> in);
float GetActorPoolValue(GuestPtr<be_f32> in);  // timeScaleB
float ActorPoolValueScale(GuestPtr<be_f32> in);
// ReleaseActorNode for every in-use node in index order.
void ReleaseAllActors();

}  // namespace korvend::actors
