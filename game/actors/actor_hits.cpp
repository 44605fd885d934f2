/*
 * Tests an actor's swept step against slots and spheres, and spawns the effects and sound for a
 * slot hit stored on the node. Each test passes the node through one shared refusal check, then
 * builds its points in guest stack scratch, because the collision and math calls take guest
 * pointers. The slot tests push the current end of the sweep forward by the radius; the sphere
 * tests keep the plain positions and use the radii. The reaction reads hit_code and hit_record, so
 * both must be filled first.
 */
#include "game/actors/actor_hits.h"

#include "game/actors/actor_pool_task.h"
#include "game/actors/image_constants_actor_kinds.h"
#include "game/audio/sound_calls.h"
#include "game/camera/effects/spray_effects.h"
#include "game/collision/segment_queries.h"
#include "game/collision/slot_hit_accessors.h"
#include "game/collision/transform_slots.h"
#include "game/math/overlap_tests.h"
#include "game/figures/brmv_points.h"
#include "game/camera/effects/effect_spawns.h"
#include "generated/default/guest_thread.h"

#include <array>
#include <cmath>
#include <cstring>

namespace korvend::actors {
namespace {

constexpr uint32_t kDriftPoint = 1;
constexpr int32_t kSecondSetGroup = 7;
constexpr uint32_t kSecondSetSound = 0x10014u;

struct HitReaction {
  uint32_t type_bit;
  int32_t effect_second_set;
  int32_t effect;
  uint32_t sound;
};

// The first type bit found in this order decides; the last row applies
// when none is set.
constexpr std::array<HitReaction, 7> kHitReactions = {{
    {0x8u, 11, 10, 0x10062u},
    {0x10u, 15, 14, 0x100C6u},
    {0x20u, 3, 2, 0x1005Bu},
    {0x40u, 1, 0, 0x10062u},
    {0x80u, 4, 4, 0x10060u},
    {0x100u, 13, 12, 0x1005Du},
    {0u, 0, 0, 0xFFFFFFFFu},
}};

GuestPtr<be_f32> Ptr(be_f32* field) { return GuestPtrTo(field); }

// `required` is the caller's spawn bit: kSpawnSlotTest for TestActorSlotHit, kSpawnSphereTests for
// the primary slot test and the sphere tests.
bool Refused(const ActorNode& n, uint32_t required) {
  if ((n.spawn.spawn_flags & required) == 0u) return true;
  if ((n.node_flags & kActorHeld) != 0u) return true;
  return n.sticky_flags != 0u && (KindOf(n).kind_flags & kKindPassThrough) != 0u;
}

// The current position, ahead by the radius.
void Ahead(const ActorNode& n, GuestPtr<be_f32> t) {
  for (uint32_t i = 0; i < 3; ++i) {
    const float reach = n.radius * n.world_direction[i];
    t[i] = n.world_position[i] + reach;
  }
}

// Every point of the swept segment lies within its length of the current
// position, so a target farther than the reach plus that length touches
// neither the segment nor the sphere. (a + b)^2 <= 2 (a^2 + b^2); the factor
// is a little above 2 so that rounding never culls a touching pair.
constexpr float kApartFactor = 2.01f;

// True means a certain miss; false decides nothing. With a reach of 3 and a step of 4 the farthest
// touching target is 7 away (49 squared), and culling starts above 2.01 * (9 + 16) = 50.25.
bool ClearlyApart(const math::Sphere& target, const ActorNode& n, float reach_squared) {
  float to_target = 0.0f;
  float step = 0.0f;
  for (uint32_t i = 0; i < 3; ++i) {
    const float p0 = n.world_position[i];
    const float d = target.centre[i] - p0;
    const float e = n.previous_world_position[i] - p0;
    to_target += d * d;
    step += e * e;
  }
  return to_target > kApartFactor * (reach_squared + step);
}

// A type of 0x18 carries two listed bits and takes the 0x8 row, so reordering the rows changes
// results. The closing row's zero bit can't match in the loop.
const HitReaction& ReactionFor(uint32_t type) {
  for (const HitReaction& r : kHitReactions) {
    if ((type & r.type_bit) != 0u) return r;
  }
  return kHitReactions.back();
}

}  // namespace

uint32_t TestActorSlotHit(uint32_t node, uint32_t record) {
  ActorNode& n = NodeAt(node);
  if (Refused(n, kSpawnSlotTest)) return 0u;
  GuestStackScratch scratch(16);
  const GuestPtr<be_f32> t(scratch.address());
  Ahead(n, t);
  if (collision::ComputeSlotPointSecondary(GuestPtr<be_f32>(record), t, Ptr(n.previous_world_position)) == 0) {
    return 0u;
  }
  return collision::GetSlotHitId();
}

int32_t TestActorSlotHitPrimary(uint32_t node, int32_t mode) {
  ActorNode& n = NodeAt(node);
  if (Refused(n, kSpawnSphereTests)) return 0;
  // The query takes no group argument, so the key is set ahead of it; it stays set on return.
  collision::SetSlotQueryKey(static_cast<uint32_t>(mode));
  GuestStackScratch scratch(16);
  const GuestPtr<be_f32> t(scratch.address());
  Ahead(n, t);
  return collision::TestSegmentAgainstSlots(t, Ptr(n.previous_world_position)) != 0 ? 1 : 0;
}

int32_t TestActorSphereHit(uint32_t node, uint32_t sphere) {
  // Checked here as well as in the callee, so a refused node skips the drift query.
  if (Refused(NodeAt(node), kSpawnSphereTests)) return 0;
  return TestActorSphereHitWithDrift(node, sphere, GetActorHitDrift());
}

ActorHitDrift GetActorHitDrift() {
  GuestStackScratch scratch(16);
  const GuestPtr<be_f32> p(scratch.address());
  for (uint32_t i = 0; i < 3; ++i) p[i] = ClearFloat->get();
  figures::GetBrmvPointPosition(kDriftPoint, p);
  return {{p[0], p[1], p[2]}};
}

int32_t TestActorSphereHitWithDrift(uint32_t node, uint32_t sphere, const ActorHitDrift& drift) {
  ActorNode& n = NodeAt(node);
  if (Refused(n, kSpawnSphereTests)) return 0;
  const math::Sphere& target = *GuestRecord<math::Sphere>(sphere);
  const float reach = target.radius + n.radius;
  const float reach_squared = reach * reach;
  if (ClearlyApart(target, n, reach_squared)) return 0;
  float s[3];
  // The drift counts toward the length that picks the overlap test; it doesn't move the tested
  // shape.
  for (uint32_t i = 0; i < 3; ++i) s[i] = drift.point[i] + n.velocity[i];
  const float length = std::sqrt(s[0] * s[0] + s[1] * s[1] + s[2] * s[2]);
  GuestStackScratch scratch(32);
  math::Capsule& self = *GuestRecord<math::Capsule>(scratch.address());
  // Position and radius fill the first 16 bytes, which are also read as a Sphere below, so the
  // start of Capsule must keep matching Sphere.
  std::memcpy(static_cast<void*>(&self), n.world_position, 12);
  self.radius = n.radius;
  std::memcpy(static_cast<void*>(&self.second), n.previous_world_position, 12);
  const GuestPtr<math::Sphere> target_ptr(sphere);
  // With radii 2 and 1, a length of 2.5 gives 6.25 < 9 and tests the current sphere alone; a
  // length of 3 tests the whole segment, so a fast actor isn't carried past the target between
  // passes.
  if (length * length < reach_squared) {
    return math::SpheresOverlap(target_ptr, GuestPtr<math::Sphere>(scratch.address()));
  }
  return math::SphereSegmentOverlap(target_ptr, GuestPtr<math::Capsule>(scratch.address()));
}

void ReactToActorHit(uint32_t node) {
  ActorNode& n = NodeAt(node);
  GuestStackScratch scratch(32);
  const GuestPtr<be_f32> v(scratch.address());
  for (uint32_t i = 0; i < 3; ++i) v[i] = ClearFloat->get();
  const uint32_t type = static_cast<uint32_t>(collision::GetSlotFaceFlags(n.hit_code)) & 0xFFFFu;
  const HitReaction& reaction = ReactionFor(type);
  const uint32_t hit_point = GuestPtrTo(n.hit_record).address();
  const bool second_set = (n.spawn.kind_mask & kClassSecondSet) != 0u;
  int32_t effect = reaction.effect;
  uint32_t sound = reaction.sound;
  if (second_set) {
    effect = reaction.effect_second_set;
    sound = kSecondSetSound;
    camera::SpawnEffectGroupDefault(kSecondSetGroup, hit_point, hit_point);
  }
  collision::GetSlotFaceNormal(n.hit_code, v);
  // The spray call gets addresses, not copies, in this block, so the normal at the start of the
  // scratch must stay intact until the call.
  be_u32* placement = GuestRecord<be_u32>(scratch.address() + 16u);
  placement[0] = hit_point;
  placement[1] = v.address();
  placement[2] = 0u;
  placement[3] = 0u;
  camera::SpawnSprayEffect(effect, scratch.address() + 16u);
  audio::PlaySound(sound);
}

}  // namespace korvend::actors
