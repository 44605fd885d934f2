/*
 * Looks up one task 7 node by id on each call and reads or changes it, so no node pointer leaves
 * these functions. A missing node gives the fallback result, or no change for the setters that
 * return nothing. The setters write strength, flag and lock fields that the per-frame lock step in
 * node_lock.cpp also works with, so the two must agree on what a released lock looks like.
 */
#include "game/nodes/node_id_accessors.h"

#include "game/math/image_constants_math.h"
#include "game/nodes/image_constants_nodes.h"
#include "game/nodes/node_data_records.h"
#include "game/nodes/node_lookup.h"
#include "game/score/object_holder_task.h"
#include "game/score/record_counts.h"
#include "game/player/player_records.h"

namespace korvend::nodes {
namespace {

// A node without a descriptor reads as having no flags, so it counts as neither an objective nor
// untallied.
uint32_t DescriptorFlags(const Task7Node& n) {
  return n.descriptor != 0u ? static_cast<uint32_t>(GuestRecord<NodeDescriptor>(n.descriptor)->flags) : 0u;
}

}  // namespace

int32_t GetTask7NodeScreenPoint(int32_t id, GuestPtr<be_f32> out) {
  return CopyTask7NodeVector(id, &Task7Node::screen_position, out);
}

int32_t GetTask7NodeStrength(int32_t id, GuestPtr<be_i32> out) {
  const Task7Node* n = FindTask7NodeById(id);
  if (n == nullptr) return 0;
  if (out) *out = static_cast<int32_t>(n->strength);
  return 1;
}

int32_t GetTask7NodeWord(int32_t id) {
  const Task7Node* n = FindTask7NodeById(id);
  return n != nullptr ? static_cast<int32_t>(n->kind) : 1;
}

int32_t GetTask7NodeByte(int32_t id) {
  const Task7Node* n = FindTask7NodeById(id);
  return n != nullptr ? n->pair_shown : 0;
}

uint32_t GetTask7NodeModelInstance(int32_t id) {
  const Task7Node* n = FindTask7NodeById(id);
  return n != nullptr ? static_cast<uint32_t>(n->model_instance) : 0u;
}

float GetTask7NodeStep(int32_t id) {
  const Task7Node* n = FindTask7NodeById(id);
  return n != nullptr ? static_cast<float>(n->frame_step) : static_cast<float>(*kNodeStepFallback);
}

float GetTask7NodeAnimLength(int32_t id) {
  const Task7Node* n = FindTask7NodeById(id);
  return n != nullptr ? static_cast<float>(n->post_release_timer) : static_cast<float>(*math::kZero);
}

int32_t GetTask7NodeClassCode(int32_t id) {
  const Task7Node* n = FindTask7NodeById(id);
  if (n == nullptr) return -1;
  const uint32_t d = DescriptorFlags(*n);
  // The objective test comes first, so a non-objective gives 0 whatever its untallied bit says.
  // For a tallied objective the node's own bit 0x1 is added to 2, giving 2 or 3.
  if ((d & kDescriptorObjective) == 0u) return 0;
  if ((d & kDescriptorUntallied) != 0u) return 1;
  return 2 + static_cast<int32_t>(n->flags & kNodeLinkedUntallied);
}

int32_t SetTask7NodeAnchorVector(int32_t id, GuestPtr<be_f32> in) {
  Task7Node* n = FindTask7NodeById(id);
  if (n == nullptr) return 0;
  for (int i = 0; i < 3; ++i) n->anchor_vector[i] = static_cast<float>(in[i]);
  return 0;
}

int32_t DamageTask7Node(int32_t id, int32_t amount) {
  Task7Node* n = FindTask7NodeById(id);
  if (n == nullptr) return 0;
  // The 64-bit difference cannot overflow before the floor is applied. Strength 30 with amount 50
  // gives -20, stored as 0, while `damage_taken` still grows by the full 50.
  const int64_t left = static_cast<int64_t>(n->strength) - amount;
  n->strength = left < 0 ? 0 : static_cast<int32_t>(left);
  n->damage_taken = static_cast<int32_t>(static_cast<uint32_t>(n->damage_taken) + static_cast<uint32_t>(amount));
  return 1;
}

void UpdateTask7NodeFlags(int32_t id, uint32_t mode) {
  Task7Node* n = FindTask7NodeById(id);
  if (n == nullptr) return;
  // The node bit is cleared even when the descriptor keeps the node out of the count, so a second
  // call never counts it again. This happens for every mode, including values above 2, which
  // change nothing else.
  if ((n->flags & kNodeUntallied) != 0u) {
    n->flags = n->flags & ~kNodeUntallied;
    if ((DescriptorFlags(*n) & kDescriptorUntallied) == 0u) score::CountRecordPairA(player::PlayerGetId());
  }
  if (mode == 0u) {
    n->flags = n->flags & ~kNodeMarked;
  } else if (mode == 1u) {
    n->flags = n->flags | kNodeMarked;
  } else if (mode == 2u) {
    n->flags = n->flags | kNodeMarked | kNodeMarkerVariant;
  }
}

void SetTask7NodeEnabled(int32_t id, uint8_t on) {
  Task7Node* n = FindTask7NodeById(id);
  if (n == nullptr) return;
  if (on != 0) {
    n->flags = n->flags & ~kNodeSwitchedOff;
    return;
  }
  // Switching off also drops the lock, since UpdateNodeLock skips switched-off nodes and would not
  // release it. The record is handed to SetRecordFlagByte before the field is zeroed, because its
  // value is lost afterwards.
  n->flags = (n->flags | kNodeSwitchedOff) & ~(kNodeLocked | kNodeFullyLocked);
  n->selection_value = 0;
  n->aimed_shot_limit = 0;
  n->aimed_shot_count = 0;
  score::SetRecordFlagByte(n->linked_record);
  n->linked_record = 0u;
}

}  // namespace korvend::nodes
