/*
 * Looks up actor nodes by guest address and reads or sets single fields, with a fallback answer
 * when the address is 0. Functions that need the whole pool ask FindActorPoolWork for its address
 * on each call and keep no copy, so they follow the pool task as it comes and goes. Searches
 * follow the active list through next, while the bulk release goes by slot index.
 */
#include "game/actors/actor_accessors.h"

#include "game/actors/actor_pool_task.h"
#include "game/actors/actor_pool_update.h"
#include "game/actors/image_constants_actor_kinds.h"

namespace korvend::actors {
namespace {

constexpr int32_t kNone = -1;

// Tests the given node itself before moving on. One shared bit is enough: mask 0x6 accepts a
// kind_mask of 0x4. A mask of 0 matches nothing and runs to the end of the list, giving 0.
uint32_t FirstMatch(uint32_t node, uint32_t mask) {
  while (node != 0u && (NodeAt(node).spawn.kind_mask & mask) == 0u) node = NodeAt(node).next;
  return node;
}

uint32_t TestSpawnBit(uint32_t node, uint32_t bit) {
  return node != 0u && (NodeAt(node).spawn.spawn_flags & bit) != 0u ? 1u : 0u;
}

// The result tells whether the node exists, not whether anything was copied: a null out still
// gives 1. With node 0, v may be null, because the return comes before it is read.
int32_t CopyVector(uint32_t node, const be_f32* v, GuestPtr<be_f32> out) {
  if (node == 0u) return 0;
  if (out) {
    for (uint32_t i = 0; i < 3; ++i) out[i] = v[i];
  }
  return 1;
}

template <be_f32 ActorPoolHeader::*Field>
float PoolScale(GuestPtr<be_f32> in) {
  const uint32_t work = FindActorPoolWork();
  if (work == 0u) return UnitFloat->get();
  ActorPoolHeader& header = PoolAt(work).header;
  if (in) header.*Field = in->get();
  return header.*Field;
}

}  // namespace

void InitActorNode(uint32_t record) {
  ActorSpawnRecord& r = *GuestRecord<ActorSpawnRecord>(record);
  const float clear = ClearFloat->get();
  r.spawn_flags = 0u;
  r.requested_attach_mode = 0;
  r.player_index = kNone;
  r.target_node_id = 0;
  r.word_16 = 0;
  r.kind_index = 0;
  r.kind_mask = 0u;
  for (int i = 0; i < 3; ++i) {
    r.spawn_position[i] = clear;
    r.spawn_direction[i] = clear;
    r.kind_values[i] = clear;
  }
  r.spawn_lifetime = clear;
  r.owner_id = kNone;
  r.aim_weight = clear;
  r.word_76 = 0;
  // Not a disabled state: InitActorAim turns this into a float factor, so a record left at -1
  // mirrors the horizontal aim offset.
  r.aim_spread = kNone;
  r.variant_row = 0;
  r.spread = clear;
  // Neutral value for DriftAndTurn: with a factor equal to UnitFloat the pull towards the player's
  // height is multiplied by zero.
  r.follow_factor = UnitFloat->get();
  r.follow_factor_alt = UnitFloat->get();
  r.sound_handle = 0u;
}

// Starts at the following node, so passing each result back in steps through the matches without
// returning the same one again.
uint32_t FindActorByMask(uint32_t node, uint32_t mask) {
  return node == 0u ? 0u : FirstMatch(NodeAt(node).next, mask);
}

int32_t FindFirstActorByMask(uint32_t out, uint32_t mask) {
  if (out == 0u) return 0;
  be_u32& found = *GuestRecord<be_u32>(out);
  found = 0u;
  const uint32_t work = FindActorPoolWork();
  if (work == 0u) return 0;
  const ActorPoolHeader& header = PoolAt(work).header;
  found = FirstMatch(header.active_head, mask);
  // Counts the whole active list, not the matches, so it can be non-zero while the stored node is
  // 0.
  return header.active_count;
}

void SetActorFlagBits(uint32_t node, uint32_t bits) {
  if (node == 0u) return;
  ActorNode& n = NodeAt(node);
  n.event_flags = n.event_flags | bits;
  n.sticky_flags = n.sticky_flags | bits;
}

int32_t GetActorPlayerIndex(uint32_t node) { return node != 0u ? NodeAt(node).spawn.player_index.get() : kNone; }
int32_t GetActorParamA(uint32_t node) { return node != 0u ? NodeAt(node).spawn.kind_index.get() : 0; }
int32_t GetActorParamB(uint32_t node) { return node != 0u ? NodeAt(node).spawn.owner_id.get() : kNone; }
int32_t GetActorParamC(uint32_t node) { return node != 0u ? NodeAt(node).param_c.get() : 0; }
float GetActorAimWeight(uint32_t node) {
  return node != 0u ? NodeAt(node).spawn.aim_weight.get() : ClearFloat->get();
}

int32_t GetActorWorldPosition(uint32_t node, GuestPtr<be_f32> out) {
  return CopyVector(node, node != 0u ? NodeAt(node).world_position : nullptr, out);
}

int32_t GetActorLastWorldPosition(uint32_t node, GuestPtr<be_f32> out) {
  return CopyVector(node, node != 0u ? NodeAt(node).last_world_position : nullptr, out);
}

uint32_t TestActorSpawnBitA(uint32_t node) { return TestSpawnBit(node, kSpawnBitA); }
uint32_t TestActorSpawnBitB(uint32_t node) { return TestSpawnBit(node, kSpawnBitB); }
uint32_t TestActorSpawnBitC(uint32_t node) { return TestSpawnBit(node, kSpawnBitC); }

float ActorPoolTimeScaleA(GuestPtr<be_f32> in) { return PoolScale<&ActorPoolHeader::time_scale_a>(in); }
float GetActorPoolValue(GuestPtr<be_f32> in) { return PoolScale<&ActorPoolHeader::time_scale_b>(in); }
float ActorPoolValueScale(GuestPtr<be_f32> in) { return PoolScale<&ActorPoolHeader::level_value_scale>(in); }

void ReleaseAllActors() {
  const uint32_t work = FindActorPoolWork();
  if (work == 0u) return;
  // Going by index keeps the loop independent of the next links, which a release may change.
  for (int32_t i = 0; i < kActorNodeCount; ++i) {
    const uint32_t node = NodeAddress(work, i);
    if ((NodeAt(node).node_flags & kActorInUse) != 0u) ReleaseActorNode(work, node);
  }
}

}  // namespace korvend::actors
