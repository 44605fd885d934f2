/*
 * Finishes a node that has left the view when a shot is still aimed at it, then books the
 * destruction. The shot search sets the strength to zero, and the strength check after it picks
 * that up in the same call.
 */
#include "game/nodes/node_off_view_finish.h"

#include "game/actors/actor_accessors.h"
#include "game/math/image_constants_math.h"
#include "game/nodes/image_constants_node_combat.h"
#include "game/nodes/node_damage.h"
#include "game/nodes/node_hit_tests.h"
#include "game/views/view_sphere_test.h"
#include "game/views/view_values.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"

#include <cmath>

namespace korvend::nodes {
namespace {

constexpr uint32_t kActorHitNode = 0x4;

}  // namespace

// The view matrix's rows of four times (position, 1).
bool IsNodeInView(const Task7Node& node, float radius) {
  // Room for the 16 matrix floats (64 bytes) and the transformed centre behind them, with space to
  // spare.
  GuestStackScratch scratch(80);
  be_f32* m = scratch.as<be_f32>();
  be_f32* c = m + 16;
  views::CopyViewMatrix(GuestPtrTo(m));
  for (int r = 0; r < 3; ++r) {
    const be_f32* row = &m[r * 4];
    c[r] = std::fmaf(row[2], node.position[2], std::fmaf(row[1], node.position[1], row[0] * node.position[0])) +
           row[3];
  }
  return views::IsSphereInView(GuestPtr<const be_f32>(scratch.address() + 64), radius) != 0u;
}

namespace {

void FinishByAimedShot(Task7Node& node) {
  for (uint32_t a = FirstShotActor(); a != 0u; a = actors::FindActorByMask(a, kShotActorMask)) {
    // Shots at another node, or with an aim weight below the limit, are passed over.
    if (actors::GetActorParamB(a) != node.id || actors::GetActorAimWeight(a) < *kNodeOffViewConstant) continue;
    actors::SetActorFlagBits(a, kActorHitNode);
    node.strength = 0;
    node.flags = node.flags | kNodeShotHit;
    node.hitting_actor = a;
    return;
  }
}

}  // namespace

void FinishAimedNodeOffView(Task7Node& node) {
  if (node.position[2] < *math::kZero && !IsNodeInView(node, *kNodeOffViewConstant)) FinishByAimedShot(node);
  // A node that arrives without strength goes on from here too, in view or not.
  if (node.strength > 0) return;
  CreditNodeDestruction(node);
  RegisterNodeDestruction(node);
}

}  // namespace korvend::nodes
