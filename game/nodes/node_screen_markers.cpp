/*
 * Keeps up to three scene objects per node in step with what the player can see: two stacked pair
 * markers and one status marker. UpdateNodeScreenMarkers runs the pair first, because an active
 * pair marker holds back the status marker later in the same call. Both paths create an object
 * when its handle is inactive, work out a screen point and a shown flag, and hand them to Place.
 * The window test comes before the sight test, so an off-screen node costs no segment query.
 * Handles and shown state live in the node, and nothing is kept here between calls.
 */
#include "game/nodes/node_screen_markers.h"

#include "game/app_modes/app_mode_record.h"
#include "game/collision/segment_queries.h"
#include "game/math/image_constants_math.h"
#include "game/math/view_projection.h"
#include "game/nodes/image_constants_node_parts.h"
#include "game/nodes/node_data_records.h"
#include "game/nodes/node_hit_tests.h"
#include "game/nodes/node_pass.h"
#include "game/player/player_record_queries.h"
#include "game/player/player_vector_queries.h"
#include "game/scene/scene_nodes.h"
#include "game/score/view_settings.h"
#include "game/scene/scene_object.h"
#include "game/scene/scene_object_animation.h"
#include "game/scene/scene_object_desc.h"
#include "game/tasks/frame_driver.h"
#include "game/views/view_sphere_test.h"
#include "game/views/view_values.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"

#include <cmath>

namespace korvend::nodes {
namespace {

constexpr uint32_t kMarkerDescFlags = 0x04010000;
constexpr uint32_t kPairModel = 0x2000E;
constexpr uint32_t kStatusModel = 0x20007;
constexpr uint32_t kStatusShown = 0x80000000;
constexpr int32_t kLinkedMode = 4;

using Handle = scene::SceneObjectHandle;

bool Active(Handle& h) { return scene::IsSceneObjectActive(GuestPtrTo(&h)) != 0; }

void Create(Handle& h, uint32_t model, uint32_t name) {
  GuestStackScratch scratch(sizeof(scene::SceneObjectDesc));
  scene::InitSceneObjectDescFull(scratch.address());
  scene::InitSceneObjectDesc(scratch.address());
  scene::SceneObjectDesc& d = *scratch.as<scene::SceneObjectDesc>();
  // Or-ed in, so the flags left by the two initialisers stay set.
  d.flags = d.flags | kMarkerDescFlags;
  d.model_id = model;
  scene::SetupSceneObject(GuestPtrTo(&h), GuestPtr<scene::SceneObjectDesc>(scratch.address()));
  scene::SelectSceneObjectNode(GuestPtrTo(&h), name);
}

// The node's screen point when the window shows it.
bool InWindow(Task7Node& n, float (&screen)[3]) {
  GuestStackScratch scratch(12);
  const GuestPtr<be_f32> s(scratch.address());
  math::ViewPointToScreen(GuestPtrTo(&n.screen_position[0]), s);
  // Filled in even when the result is false, because the callers place hidden markers with these
  // values too.
  for (int i = 0; i < 3; ++i) screen[i] = s[i];
  const float margin = *kNodeMarkerScreenMargin, allowance = *kNodeMarkerEdgeAllowance;
  // The depth must be negative and at least the near limit in size: were the limit 1, -5 would
  // pass while -0.5 and 5 would fail. The allowance widens the right and bottom edges only.
  return std::fabs(screen[2]) >= *kNodeMarkerNearLimit && screen[2] < *math::kZero && screen[0] >= margin &&
         screen[0] <= score::GetViewWidth() + allowance && screen[1] >= margin &&
         screen[1] <= score::GetViewHeight() - *kNodeMarkerBottomInset + allowance;
}

// The lock-on's sight result when it tested this node this frame, else a
// segment test to the player.
bool LineOfSight(Task7Node& n) {
  // In both sources 0 means a clear line: the stored result here and the segment query below.
  if (gNodeScratchA != 0) return gNodeScratchB == 0;
  GuestStackScratch scratch(12);
  const GuestPtr<be_f32> player(scratch.address());
  for (int i = 0; i < 3; ++i) player[i] = *math::kZero;
  player::PlayerGetPosition(player);
  return collision::TestSegmentAgainstSlots(GuestPtrTo(&n.position[0]), player) == 0;
}

// A node with a link target shows its pair only while that target can be found; one without a
// target shows it in any app mode but 4.
bool LinkRule(const Task7Node& n) {
  if (n.link_target_id != 0) return FindNodeByLinkKey(n.link_target_id) != nullptr;
  return app_modes::GetAppMode() != kLinkedMode;
}

void Place(Handle& h, float x, float y, float alpha) {
  GuestStackScratch scratch(12);
  const GuestPtr<be_f32> at(scratch.address());
  at[0] = x;
  at[1] = y;
  at[2] = *math::kZero;
  // Position and animation are updated at alpha 0 as well, so a marker that reappears is already
  // in place and in step.
  scene::SetSceneObjectAlpha(GuestPtrTo(&h), alpha);
  scene::SetSceneObjectPosition(GuestPtrTo(&h), at);
  scene::AdvanceSceneObjectAnimation(GuestPtrTo(&h));
}

float Alpha(bool shown) { return shown ? static_cast<float>(*math::kOne) : static_cast<float>(*math::kZero); }

void UpdatePair(Task7Node& n, uint32_t descriptor_flags) {
  const bool excluded = (descriptor_flags & kDescriptorUntallied) != 0u;
  // Marker a stands for the whole pair in the active tests. The mark is needed to create the pair,
  // but losing it later only hides the markers through the shown test below.
  if (!Active(n.scene_object_a) && (n.flags & kNodeUntallied) == 0u && (n.flags & kNodeMarked) != 0u) {
    Create(n.scene_object_a, kPairModel, excluded ? kPairMarkerExcludedNameA.address() : kPairMarkerNameA.address());
    const uint32_t b = excluded                              ? kPairMarkerExcludedNameB.address()
                       : (n.flags & kNodeMarkerVariant) != 0u ? kPairMarkerAlternateNameB.address()
                                                              : kPairMarkerNameB.address();
    Create(n.scene_object_b, kPairModel, b);
  }
  // Tested again because no pair may have been created above, or its set-up may not have left an
  // active object.
  if (!Active(n.scene_object_a)) {
    n.pair_shown = 0;
    return;
  }
  float screen[3];
  const bool window = InWindow(n, screen);
  const bool shown = (n.flags & kNodeMarked) != 0u && window && LinkRule(n) && LineOfSight(n);
  const float y = screen[1] - *kNodeMarkerLift;
  Place(n.scene_object_a, screen[0], y, Alpha(shown));
  // Marker b sits above marker a: with a lift of 20 and a spacing of 16, a screen y of 100 puts a
  // at 80 and b at 64.
  Place(n.scene_object_b, screen[0], y - *kNodeMarkerPairSpacing, Alpha(shown));
  n.pair_shown = shown ? 1 : 0;
}

bool InView(Task7Node& n) {
  GuestStackScratch scratch(64 + 12);
  const GuestPtr<be_f32> m(scratch.address());
  const GuestPtr<be_f32> eye(scratch.address() + 64u);
  views::CopyViewMatrix(m);
  const float p[4] = {n.position[0], n.position[1], n.position[2], *math::kOne};
  // With p[3] at 1, the fourth element of each row adds the translation. Each fused step rounds
  // once, so splitting it into a multiply and an add could change the low bits and tip a
  // borderline view test.
  for (int r = 0; r < 3; ++r) {
    float sum = m[4 * r] * p[0];
    for (int c = 1; c < 4; ++c) sum = std::fma(float{m[4 * r + c]}, p[c], sum);
    eye[r] = sum;
  }
  return views::IsSphereInView(GuestPtr<const be_f32>(eye.address()), n.size_factor) != 0u;
}

void UpdateStatus(Task7Node& n) {
  if (!Active(n.scene_object_c)) Create(n.scene_object_c, kStatusModel, kStatusMarkerName.address());
  if (!Active(n.scene_object_c)) return;
  float screen[3];
  const bool window = InWindow(n, screen);
  const bool shown = window && LineOfSight(n) && InView(n);
  // Changes the top bit alone and keeps the other visibility flags.
  n.visibility_flags = shown ? n.visibility_flags | kStatusShown : n.visibility_flags & ~kStatusShown;
  Place(n.scene_object_c, screen[0], screen[1] - *kNodeMarkerLift, Alpha(shown));
}

}  // namespace

void UpdateNodeScreenMarkers(Task7Node& node) {
  if (tasks::IsCatchUpPass() != 0u) return;
  const uint32_t descriptor_flags = GuestRecord<NodeDescriptor>(node.descriptor)->flags;
  if ((descriptor_flags & kDescriptorObjective) != 0u) UpdatePair(node, descriptor_flags);
  // With the status flag clear the object is destroyed, not hidden; UpdateStatus creates a new one
  // once the flag is set again.
  if (player::PlayerGetStatusFlag() == 0u) {
    if (Active(node.scene_object_c)) scene::DestroySceneObject(GuestPtrTo(&node.scene_object_c));
    return;
  }
  if ((node.flags & kNodeCarrying) != 0u || Active(node.scene_object_a) || Active(node.scene_object_e)) return;
  UpdateStatus(node);
}

}  // namespace korvend::nodes
