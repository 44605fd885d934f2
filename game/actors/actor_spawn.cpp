/*
 * Turns a spawn record into a running actor. SpawnActor checks the table indexes, AllocActorNode
 * takes a free slot and fills it from the record, the kind entry, the options and the level, and
 * the kind's spawn handler runs last on the finished node. The steps build on each other: speed
 * and direction must be final before the velocity is derived, and the frame must exist before
 * position and direction are moved into its space. A result of 0 means that no actor was made.
 */
#include "game/actors/actor_spawn.h"

#include "game/actors/actor_frames.h"
#include "game/actors/actor_pool_task.h"
#include "game/actors/image_constants_actor_kinds.h"
#include "game/collision/segment_queries.h"
#include "game/collision/slot_hit_accessors.h"
#include "game/core/float_truncation.h"
#include "game/math/angles.h"
#include "game/math/matrix_queries.h"
#include "game/math/matrix_stack.h"
#include "game/math/random_numbers.h"
#include "game/nodes/node_queries.h"
#include "game/player/player_vector_queries.h"
#include "game/settings/option_predicates.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_thread.h"
#include "platform/runtime/logging.h"

#include <cmath>
#include <cstring>

namespace korvend::actors {
namespace {

constexpr int32_t kSpawnFrameMode = 5;
constexpr int32_t kTripleValueFactor = 3;
constexpr int32_t kHalfValueDivisor = 2;

GuestPtr<be_f32> Ptr(be_f32* field) { return GuestPtrTo(field); }

// The squared length of one vector; callers take the root themselves.
float Dot3(const float* v) { return v[0] * v[0] + v[1] * v[1] + v[2] * v[2]; }

// Takes the lowest free index. Held nodes are still in use and are passed over, and 0 means the
// pool is full.
uint32_t FindFreeNode(uint32_t work) {
  const ActorPool& pool = PoolAt(work);
  for (int32_t i = 0; i < kActorNodeCount; ++i) {
    if ((pool.nodes[static_cast<size_t>(i)].node_flags & kActorInUse) == 0u) return NodeAddress(work, i);
  }
  return 0u;
}

void SetKindLimits(ActorNode& n, const ActorKindEntry& k) {
  n.speed = k.speed;
  n.max_speed = k.max_speed;
  n.range = k.range;
}

// The owner's chasers start with the player's own speed added.
void AddPlayerSpeed(ActorNode& n, const ActorKindEntry& k) {
  GuestStackScratch pair(16);
  const GuestPtr<be_f32> a(pair.address());
  const GuestPtr<be_f32> b(pair.address() + 4u);
  player::PlayerGetPairC(a, b);
  const float v = b[0];
  n.speed = k.speed + v;
  n.max_speed = k.max_speed + v;
  // Stretches the range so that the flight time at top speed stays the same: range 100 at max
  // speed 10 with 5 added gives ratio 10, range 150 and max speed 15, still 10 time units.
  const float ratio = k.range / k.max_speed;
  n.range = std::fma(v, ratio, k.range.get());
}

// The player's chasers coming towards the camera add their node's speed.
void AddNodeSpeed(ActorNode& n, const ActorKindEntry& k) {
  GuestStackScratch vector(16);
  const GuestPtr<be_f32> a(vector.address());
  for (uint32_t i = 0; i < 3; ++i) a[i] = ClearFloat->get();
  nodes::GetTask7NodeSecondary(n.spawn.target_node_id, a);
  const float v[3] = {a[0], a[1], a[2]};
  const float length = std::sqrt(Dot3(v));
  n.speed = k.speed + length;
  n.max_speed = k.max_speed + length;
  // Unlike in AddPlayerSpeed, the range is not stretched for the added speed.
  n.range = k.range;
}

void SetSpeedAndRange(ActorNode& n, const ActorKindEntry& k) {
  const uint32_t mask = n.spawn.kind_mask;
  if (n.spawn.requested_attach_mode != kSpawnFrameMode) {
    SetKindLimits(n, k);
  } else if ((mask & kClassOwner) != 0u) {
    AddPlayerSpeed(n, k);
  } else if ((mask & kClassPlayer) != 0u) {
    // This looks at the direction as the caller gave it, before any spread is applied.
    if (n.spawn.spawn_direction[2] < ClearFloat->get()) {
      AddNodeSpeed(n, k);
    } else {
      SetKindLimits(n, k);
    }
  }
}

void ApplyOptions(ActorNode& n, int32_t kind) {
  if (kind != 0 && kind != 1) return;
  if (settings::OptionByteFiveIsOne() != 0u) {
    n.param_c = n.param_c * kTripleValueFactor;
    n.range = n.range * ActorOptionRangeFactor->get();
  } else if (settings::OptionByteFiveIsTwo() != 0u) {
    // Integer division drops the fraction, so 5 becomes 2.
    n.param_c = n.param_c / kHalfValueDivisor;
  }
}

void ApplyLevel(ActorNode& n, const ActorPoolHeader& header) {
  const uint32_t mask = n.spawn.kind_mask;
  if ((mask & kClassPlayer) == 0u) return;
  if ((mask & kClassSecondSet) != 0u) n.speed = n.speed * header.level_speed_scale;
  // Works on the value the options have already changed: 10 tripled to 30 becomes 45 at a scale of
  // 1.5. The fraction is then cut off, so 10.5 is stored as 10.
  const float value = static_cast<float>(n.param_c.get()) * header.level_value_scale;
  n.param_c = core::TruncateSaturating<int32_t>(value);
  n.lateral_scale = header.level_lateral_scale;
}

void SetAngles(ActorNode& n) {
  GuestStackScratch out(16);
  const GuestPtr<be_f32> angles(out.address());
  math::VectorToAngles(Ptr(n.direction), angles);
  n.angles[0] = angles[0];
  n.angles[1] = angles[1];
  n.angles[2] = ClearFloat->get();
}

// Needs frame_inverse, so BuildActorFrame must have run. The angles are derived again because the
// direction is now expressed in another space.
void ToFrameSpace(ActorNode& n) {
  math::MatrixPushLoadUnchecked(Ptr(n.frame_inverse));
  math::MatrixTransformPoint(Ptr(n.position), Ptr(n.position));
  math::MatrixTransformVector(Ptr(n.direction), Ptr(n.direction));
  math::MatrixPop();
  SetAngles(n);
}

// Puts the node at the head, which keeps the list ordered from newest to oldest. The old head must
// get its back link before active_head is overwritten.
void Link(ActorPoolHeader& header, uint32_t node) {
  ActorNode& n = NodeAt(node);
  n.next = header.active_head;
  if (header.active_head != 0u) NodeAt(header.active_head).prev = node;
  n.prev = 0u;
  header.active_head = node;
  header.active_count = header.active_count + 1;
}

// A drifting slot-tested actor's range ends where its way meets a slot.
void SetUpSlotRange(ActorNode& n) {
  const uint32_t flags = n.spawn.spawn_flags;
  if ((flags & kSpawnDrift) == 0u || (flags & kSpawnSlotTest) == 0u) return;
  GuestStackScratch target(16);
  const GuestPtr<be_f32> t(target.address());
  // The probe goes as far as the actor's front edge would reach: radius 2 and range 100 look 102
  // ahead.
  const float reach = n.radius + n.range;
  for (uint32_t i = 0; i < 3; ++i) t[i] = std::fma(reach, n.world_direction[i].get(), n.world_position[i].get());
  // With no slot on the way, range and hit code stay as they are and the actor flies its full
  // range.
  if (collision::ComputeSlotPointSecondary(Ptr(n.hit_record), t, Ptr(n.world_position)) == 0) return;
  float d[3];
  for (int i = 0; i < 3; ++i) d[i] = n.hit_record[i] - n.world_position[i];
  // The range becomes the distance to the hit point, so a hit 40 away ends a flight of 100 at 40.
  // The hit code set below then lets CheckForHit report it on arrival.
  n.range = std::sqrt(Dot3(d));
  n.hit_code = collision::GetSlotHitId();
}

bool RecordIsValid(const ActorSpawnRecord& r) {
  const int32_t kind = r.kind_index;
  const int32_t row = r.variant_row;
  if (kind < 0 || kind >= kActorKindCount) {
    VELA_LOG("actors", spdlog::level::warn, "SpawnActor: kind {} is outside the kind table (0..{}); no actor", kind,
             kActorKindCount - 1);
    return false;
  }
  if (row < 0 || row >= kActorVariantRows) {
    VELA_LOG("actors", spdlog::level::warn, "SpawnActor: variant row {} is outside the variant table (0..{}); no actor",
             row, kActorVariantRows - 1);
    return false;
  }
  return true;
}

}  // namespace

// The record is checked before a slot is taken, so a bad record leaves the pool unchanged.
uint32_t SpawnActor(uint32_t record) {
  const uint32_t work = FindActorPoolWork();
  if (work == 0u) return 0u;
  if (!RecordIsValid(*GuestRecord<ActorSpawnRecord>(record))) return 0u;
  const uint32_t node = AllocActorNode(work, record);
  if (node == 0u) return 0u;
  const uint32_t spawn = KindOf(NodeAt(node)).on_spawn;
  if (spawn != 0u) CallGuest<void>(spawn, node);
  return node;
}

// Does not check the kind or variant index itself; a direct caller must pass a record that would
// satisfy RecordIsValid.
uint32_t AllocActorNode(uint32_t work, uint32_t record) {
  const uint32_t node = FindFreeNode(work);
  if (node == 0u) return 0u;
  ActorNode& n = NodeAt(node);
  // Zeroing must come before the copy, as the spawn block is the front part of the node.
  std::memset(static_cast<void*>(&n), 0, sizeof(ActorNode));
  std::memcpy(static_cast<void*>(&n.spawn), GuestRecord<ActorSpawnRecord>(record), sizeof(ActorSpawnRecord));
  const int32_t kind = n.spawn.kind_index;
  n.kind = ActorKindEntryAddress(kind);
  n.node_flags = kActorInUse | kActorNew;
  const ActorKindEntry& k = ActorKindTableEntry(kind);
  n.param_c = k.base_value;
  n.life = k.life;
  n.radius = k.radius;
  n.word_132 = UnitFloat->get();
  n.lifetime = n.spawn.spawn_lifetime;
  n.acceleration = k.acceleration;
  n.attach_mode = n.spawn.requested_attach_mode;
  SetSpeedAndRange(n, k);
  ApplyOptions(n, kind);
  ActorPoolHeader& header = PoolAt(work).header;
  ApplyLevel(n, header);
  n.node_flags = n.node_flags | kActorTimeScaled;
  std::memcpy(static_cast<void*>(n.position), n.spawn.spawn_position, 12);
  std::memcpy(static_cast<void*>(n.previous_position), n.spawn.spawn_position, 12);
  std::memcpy(static_cast<void*>(n.direction), n.spawn.spawn_direction, 12);
  // The spread has to be applied before the lines below, which derive travel_sign, velocity and
  // angles from the direction.
  if (n.spawn.spread > ActorThresholdFloat->get()) SpreadActorDirection(node, n.spawn.spread);
  n.travel_sign = n.direction[2];
  for (int i = 0; i < 3; ++i) {
    n.acceleration_vector[i] = n.direction[i] * n.acceleration;
    n.velocity[i] = n.direction[i] * n.speed;
  }
  SetAngles(n);
  n.roll = ClearFloat->get();
  n.kind_variant = ActorVariantAddress(n.spawn.variant_row, kind);
  BuildActorFrame(node);
  if (n.attach_mode != 0) ToFrameSpace(n);
  UpdateActorWorldFrame(node);
  Link(header, node);
  // Comes after UpdateActorWorldFrame because the probe starts from the world position and follows
  // the world direction.
  SetUpSlotRange(n);
  return node;
}

void SpreadActorDirection(uint32_t node, float spread) {
  ActorNode& n = NodeAt(node);
  float r[3];
  for (float& c : r) c = math::RandomFloatRange(FlipFloat->get(), UnitFloat->get());
  const float inverse = 1.0f / std::sqrt(Dot3(r));
  const float keep = UnitFloat->get() - spread;
  float b[3];
  for (int i = 0; i < 3; ++i) {
    const float toward = r[i] * inverse;
    // With UnitFloat at 1, a spread of 0.25 mixes a quarter of the random unit vector with three
    // quarters of the old direction.
    b[i] = std::fma(toward, spread, n.direction[i] * keep);
  }
  // The mix is usually shorter than 1, so it is scaled back to unit length; otherwise the spread
  // would also change the actor's speed.
  const float length = std::sqrt(Dot3(b));
  for (int i = 0; i < 3; ++i) n.direction[i] = b[i] / length;
}

}  // namespace korvend::actors
