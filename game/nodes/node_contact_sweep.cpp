/*
 * Tests the player's shape against the nodes in use, marks those touched and sums a contact value.
 * SweepTask7NodeContacts chooses the test by node kind and then by motion flags, and each of the
 * three Touches helpers builds the node's shape in guest scratch memory for it. The collision slot
 * mask is switched for the length of the walk, because the sphere test queries the slots.
 */
#include "game/nodes/node_contact_sweep.h"

#include "game/actors/actor_kind_flags.h"
#include "game/collision/slot_sphere_queries.h"
#include "game/collision/transform_slots.h"
#include "game/math/image_constants_math.h"
#include "game/nodes/image_constants_node_combat.h"
#include "game/nodes/node_container.h"
#include "game/nodes/node_lookup.h"
#include "game/nodes/player_relative_motion.h"
#include "game/scene/model_instance_access.h"
#include "generated/default/guest_thread.h"

#include <cmath>

namespace korvend::nodes {
namespace {

constexpr uint32_t kSweepMask = 2;
constexpr uint32_t kNormalMask = 1;
constexpr uint32_t kContactMark = 0x200;
constexpr int32_t kSpheroidValueIndex = 6;

// a . n accumulated y, z, then x.
float Dot(GuestPtr<be_f32> a, const float (&n)[3]) { return std::fmaf(a[0], n[0], std::fmaf(a[2], n[2], a[1] * n[1])); }

// Half-width of a spheroid along n: the sine part scales the radius in centre[3], the squared
// cosine the half-length. Across the axis it gives the radius, along it the half-length; at 60
// degrees with radius 2 and half-length 4 it is sqrt(3 + 1) = 2. Both axis and n must be unit
// vectors, as acos has no result outside -1 to 1.
float Extent(GuestPtr<be_f32> centre, GuestPtr<be_f32> axis, float half, const float (&n)[3]) {
  const float c = Dot(axis, n);
  const float s = std::sin(std::acos(c));
  const float side = s * centre[3];
  const float along = (c * c) * half;
  return std::sqrt(side * side + along * along);
}

void Mark(Task7Node& n, GuestPtr<be_f32> out) {
  n.flags = n.flags | kContactMark;
  if (!out) return;
  // Each touch overwrites the last, which is how the caller ends up with the final node's
  // position.
  for (int i = 0; i < 3; ++i) out[i] = n.position[i];
}

bool TouchesPair(Task7Node& n, GuestPtr<math::Sphere> body) {
  // A node without a partner link, or without the looping spawner flag, has no segment to test and
  // never touches.
  if (n.link_id == 0 || (n.flags & kNodeLoopingSpawner) == 0u) return false;
  GuestStackScratch scratch(sizeof(math::Capsule));
  math::Capsule& c = *scratch.as<math::Capsule>();
  for (int i = 0; i < 3; ++i) {
    c.first[i] = n.position[i];
    c.second[i] = n.position[i] + n.pair_offset[i];
  }
  c.radius = *math::kOne;
  return math::SphereSegmentOverlap(body, GuestPtr<math::Capsule>(scratch.address())) != 0;
}

// The node's spheroid: radius the base value, along its normalised axis
// (base x (first + second column) - third column of the rotation).
bool TouchesSpheroid(Task7Node& n, GuestPtr<be_f32> body, GuestPtr<be_f32> axis, float length) {
  // Seven floats: the centre with its radius in the first four, the node axis from byte 16 on.
  GuestStackScratch scratch(7 * sizeof(be_f32));
  const GuestPtr<be_f32> centre(scratch.address()), node_axis(scratch.address() + 16u);
  const float z0 = *math::kZero;
  float v[3];
  for (int i = 0; i < 3; ++i) {
    centre[i] = n.position[i];
    v[i] = (n.world_matrix[4 * i] + n.world_matrix[4 * i + 1]) * z0 - n.world_matrix[4 * i + 2];
  }
  centre[3] = z0;
  const float l = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  // A zero-length axis is left as it is instead of being divided. Its dot product with the
  // direction is then 0, and Extent falls back to the radius.
  for (int i = 0; i < 3; ++i) node_axis[i] = l > 0.0f ? v[i] / l : v[i];
  return TestSpheroidOverlap(centre, node_axis, length, body, axis, length) != 0;
}

bool TouchesSphere(Task7Node& n, GuestPtr<math::Sphere> body) {
  GuestStackScratch scratch(sizeof(math::Sphere));
  math::Sphere& s = *scratch.as<math::Sphere>();
  for (int i = 0; i < 3; ++i) s.centre[i] = n.position[i];
  s.radius = n.hit_radius;
  // The plain sphere test comes first and settles most of the work: a miss ends here, and a hit on
  // a model without a link counts as it stands.
  if (math::SpheresOverlap(body, GuestPtr<math::Sphere>(scratch.address())) == 0) return false;
  const uint32_t link = scene::GetModelInstanceLink(GuestPtr<scene::ModelInstance>(n.model_instance));
  if (link == 0u) return true;
  // The key selects what the slot query below looks at, so it has to be set immediately before it.
  collision::SetSlotQueryKey(link);
  return collision::SphereTouchesSlots(GuestPtrTo(&body->centre[0]), body->radius) != 0;
}

}  // namespace

int32_t TestSpheroidOverlap(GuestPtr<be_f32> centre_a, GuestPtr<be_f32> axis_a, float half_a,
                            GuestPtr<be_f32> centre_b, GuestPtr<be_f32> axis_b, float half_b) {
  const float d[3] = {centre_a[0] - centre_b[0], centre_a[1] - centre_b[1], centre_a[2] - centre_b[2]};
  const float length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
  // For coinciding centres this is infinite and the direction becomes not-a-number, so the final
  // comparison fails and the answer is 0. That comparison is strict, so shapes that just meet do
  // not overlap either.
  const float inverse = 1.0f / length;
  const float n[3] = {d[0] * inverse, d[1] * inverse, d[2] * inverse};
  const float extent_b = Extent(centre_b, axis_b, half_b, n);
  const float extent_a = Extent(centre_a, axis_a, half_a, n);
  return length < extent_a + extent_b ? 1 : 0;
}

float SweepTask7NodeContacts(GuestPtr<be_f32> body, GuestPtr<be_f32> axis, GuestPtr<be_f32> out, float length) {
  const NodeManagerWork* work = FindTask7();
  if (work == nullptr) return *math::kZero;
  collision::EnableTransformSlotsByMask(kSweepMask);
  // The same four floats seen as a sphere, centre then radius; the spheroid test takes them in
  // their raw form.
  const GuestPtr<math::Sphere> sphere(body.address());
  float total = *math::kZero;
  ForEachNode(work->container, [&](Task7Node& n) {
    if ((n.flags & kNodeInUse) == 0u || (n.flags & kNodeRemovalPending) != 0u) return;
    const uint32_t motion = n.motion_block.motion_flags;
    if (n.kind == 22 || n.kind == 23) {
      if (!TouchesPair(n, sphere)) return;
      total = total + (n.kind == 22 ? *kNodeKind22ContactValue : *kNodeKind23ContactValue);
      Mark(n, out);
    } else if (n.kind == 24) {
      // Kind 24 is passed over before its motion flags are looked at, so it is never marked.
      return;
    } else if ((motion & kMotionVariant) != 0u) {
      // A variant node is tested only once set up and while not in free flight. Otherwise it is
      // skipped, and does not fall through to the sphere test.
      if ((motion & kMotionSetUp) == 0u || (motion & kMotionFreeFlight) != 0u) return;
      if (!TouchesSpheroid(n, body, axis, length)) return;
      const float v = static_cast<float>(actors::GetActorKindInfo(kSpheroidValueIndex));
      total = std::fmaf(v, *kNodeSpheroidContactFactor, total);
      Mark(n, out);
    } else if (TouchesSphere(n, sphere)) {
      // Marks the node and reports its position but adds nothing to the total, so a sum equal to
      // the base value does not mean that nothing was touched.
      Mark(n, out);
    }
  });
  // Reached on each walk, since the returns inside the lambda leave only the current node.
  collision::EnableTransformSlotsByMask(kNormalMask);
  return total;
}

}  // namespace korvend::nodes
