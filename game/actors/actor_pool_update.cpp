/*
 * Runs the per-pass life of the actor nodes and decides when a slot is given back. A node first
 * saves its old positions, refreshes its frame and gets its time step, then reacts to a hit noted
 * one pass earlier. Three groups of release tests follow, with the kind's own update between them,
 * and only a surviving node is tested for new hits and aged. The event flags carry a hit from the
 * end of one pass to the release tests of the next.
 */
#include "game/actors/actor_pool_update.h"

#include "game/actors/actor_frames.h"
#include "game/actors/actor_hits.h"
#include "game/actors/actor_pool_task.h"
#include "game/actors/image_constants_actor_kinds.h"
#include "game/audio/object_sounds.h"
#include "game/camera/state/option_forwards.h"
#include "game/effects/effect_object_access.h"
#include "game/flow/game_state.h"
#include "game/math/image_constants_math.h"
#include "game/math/matrix_builders.h"
#include "game/math/view_projection.h"
#include "game/nodes/pending_targets.h"
#include "game/figures/brmv_points.h"
#include "game/player/player_record_queries.h"
#include "game/views/view_table.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_thread.h"

#include <cmath>
#include <cstring>

namespace korvend::actors {
namespace {

constexpr int32_t kStageFrameEntry = 1;
constexpr int32_t kNotDrawn = -1;
constexpr uint32_t kNoSprite = 0xFFFFFFFFu;

GuestPtr<be_f32> Ptr(be_f32* field) { return GuestPtrTo(field); }

uint32_t FieldAddress(uint32_t node, size_t offset) { return node + static_cast<uint32_t>(offset); }

void PublishStageFrame() {
  // The 96 bytes hold two points at offsets 0 and 16 and the 64-byte matrix at 32, which ends
  // exactly at 96.
  GuestStackScratch scratch(96);
  const GuestPtr<be_f32> b(scratch.address());
  const GuestPtr<be_f32> d(scratch.address() + 16u);
  const GuestPtr<be_f32> m(scratch.address() + 32u);
  for (uint32_t i = 0; i < 3; ++i) b[i] = d[i] = ClearFloat->get();
  flow::GetGamePointB(b);
  flow::GetGamePointD(d);
  std::memcpy(static_cast<void*>(m.get()), math::IdentityMatrix.get(), 64);
  math::ApplyTranslationXYZ(m, b[0], b[1], b[2]);
  math::ApplyRotationY(m, d[1]);
  effects::SetEffectKindMatrix(kStageFrameEntry, m.address());
}

// The owner class is tested first, so a mask of 0x11 takes time_scale_a although its player bit is
// set too.
float TimeStep(const ActorNode& n, const ActorPoolHeader& header) {
  float step = UnitFloat->get();
  if ((n.node_flags & kActorTimeScaled) == 0u || player::PlayerGetStatusFlag() == 0u) return step;
  const uint32_t mask = n.spawn.kind_mask;
  if ((mask & kClassOwner) != 0u) {
    step *= header.time_scale_a;
  } else if ((mask & kClassPlayer) != 0u) {
    step *= header.time_scale_b;
  }
  return step;
}

// The release tests before and after the kind's update (steps 7-12); true
// when the node was freed and its pass ends.
bool ReleasedByAge(uint32_t work, uint32_t node) {
  ActorNode& n = NodeAt(node);
  // A lifetime at or below the threshold means no age limit. Otherwise the node goes once age
  // reaches it: lifetime 30 ends at age 30, not after it.
  if (n.lifetime > ActorThresholdFloat->get() && !(n.age < n.lifetime)) {
    if (ReleaseActorNode(work, node) != 0) return true;
  }
  return n.life <= 0 && ReleaseActorNode(work, node) != 0;
}

bool ReleasedByUpdate(uint32_t work, uint32_t node) {
  ActorNode& n = NodeAt(node);
  const uint32_t update = KindOf(n).on_update;
  // Without an update handler the detail level is not chosen again either, so the
  // behind-the-camera release below cannot happen.
  if (update == 0u) return false;
  CallGuest<void>(update, node);
  SelectActorDetailLevel(node);
  return n.detail_level < 0 && (n.spawn.kind_mask & kClassPlayer) != 0u && ReleaseActorNode(work, node) != 0;
}

bool ReleasedByEvents(uint32_t work, uint32_t node) {
  ActorNode& n = NodeAt(node);
  const uint32_t events = n.event_flags;
  if (events != 0u && (events & kEventSurvive) == 0u && (KindOf(n).kind_flags & kKindPassThrough) == 0u) {
    if (ReleaseActorNode(work, node) != 0) return true;
  }
  // A node at the end of its range stays if it has a hit code, so that CheckForHit can still raise
  // the pending hit; the event test above then releases it in the next pass.
  if (!(n.travelled < n.range) && n.hit_code == 0u) {
    if (ReleaseActorNode(work, node) != 0) return true;
  }
  return (n.node_flags & kActorExpire) != 0u && ReleaseActorNode(work, node) != 0;
}

void CheckForHit(uint32_t node) {
  ActorNode& n = NodeAt(node);
  bool pending = false;
  // An ordinary actor is tested anew each pass. A drifting one got its hit code when it was
  // spawned, so here its stored hit point is only moved along, and the hit becomes due when
  // travelled reaches range.
  if ((n.spawn.spawn_flags & kSpawnDrift) == 0u) {
    n.hit_code = TestActorSlotHit(node, FieldAddress(node, offsetof(ActorNode, hit_record)));
    pending = n.hit_code != 0u;
  } else if (n.hit_code != 0u) {
    const uint32_t mask = n.spawn.kind_mask;
    const uint32_t point = (mask & kClassOwner) != 0u ? 1u : (mask & kClassPlayer) != 0u ? 2u : 1u;
    GuestStackScratch scratch(16);
    const GuestPtr<be_f32> p(scratch.address());
    for (uint32_t i = 0; i < 3; ++i) p[i] = ClearFloat->get();
    figures::GetBrmvPointPosition(point, p);
    for (uint32_t i = 0; i < 3; ++i) n.hit_record[i] = n.hit_record[i] + p[i];
    pending = !(n.travelled < n.range);
  }
  if (!pending) return;
  n.sticky_flags = n.sticky_flags | kEventHitPending;
  n.event_flags = n.event_flags | kEventHitPending;
}

void PanSound(ActorNode& n) {
  if (n.spawn.sound_handle == 0u || camera::ForwardOptionQuery() == 0u) return;
  GuestStackScratch scratch(16);
  const GuestPtr<be_f32> v(scratch.address());
  for (uint32_t i = 0; i < 3; ++i) v[i] = ClearFloat->get();
  math::ViewTransformPoint(Ptr(n.position), v);
  audio::SoundHelperForward(n.spawn.sound_handle, v);
}

// The z of worldPosition in view space as ViewTransformPoint sums it; 0
// without a current view.
float ViewDepth(const ActorNode& n) {
  const views::ViewRecord* view = views::CurrentView();
  if (view == nullptr) return math::kZero.value();
  // Elements 8 to 11 are the third row: three factors and the translation.
  const be_f32* row = view->view_matrix + 8;
  float sum = row[0] * n.world_position[0];
  sum = std::fma(row[1].get(), n.world_position[1].get(), sum);
  sum = std::fma(row[2].get(), n.world_position[2].get(), sum);
  return sum + row[3];
}

// The count drops on each call, so a node may be unlinked only once; the held test in
// ReleaseActorNode ensures that for kept nodes.
void Unlink(ActorPoolHeader& header, uint32_t node) {
  const ActorNode& n = NodeAt(node);
  if (n.prev != 0u) NodeAt(n.prev).next = n.next;
  if (n.next != 0u) NodeAt(n.next).prev = n.prev;
  if (header.active_head == node) header.active_head = n.next;
  header.active_count = header.active_count - 1;
}

}  // namespace

void ActorPoolUpdate(uint32_t work) {
  PublishStageFrame();
  // The loop goes by index and not along the active list, so a release that unlinks a node cannot
  // break the walk.
  for (int32_t i = 0; i < kActorNodeCount; ++i) UpdateActorNode(work, NodeAddress(work, i));
}

void UpdateActorNode(uint32_t work, uint32_t node) {
  ActorNode& n = NodeAt(node);
  if ((n.node_flags & kActorInUse) == 0u) return;
  // pass_count is still 0 in the first pass, so kActorNew lasts through it and is cleared at the
  // start of the second.
  if (n.pass_count > 0) n.node_flags = n.node_flags & ~kActorNew;
  std::memcpy(static_cast<void*>(n.last_world_position), n.world_position, 12);
  std::memcpy(static_cast<void*>(n.previous_position), n.position, 12);
  UpdateActorFrame(node);
  n.word_576 = 0u;
  n.time_step = TimeStep(n, PoolAt(work).header);
  // This reads the flag left by CheckForHit in the previous pass, so it must come before the flags
  // are cleared below.
  if ((n.event_flags & kEventHitPending) != 0u && (n.spawn.spawn_flags & kSpawnDrift) == 0u) ReactToActorHit(node);
  // The order matters: the first test that frees the node stops the rest, and a freed node is not
  // touched again in this pass.
  if (ReleasedByAge(work, node) || ReleasedByUpdate(work, node) || ReleasedByEvents(work, node)) return;
  n.event_flags = 0u;
  CheckForHit(node);
  PanSound(n);
  n.pass_count = n.pass_count + 1;
  // Age grows by the scaled step, so at a step of 0.5 a node needs two passes to age by 1.
  n.age = n.age + n.time_step;
}

int32_t ReleaseActorNode(uint32_t work, uint32_t node) {
  ActorNode& n = NodeAt(node);
  if ((n.node_flags & kActorInUse) == 0u || (n.node_flags & kActorHeld) != 0u) return 0;
  const uint32_t release = KindOf(n).on_release;
  // The kind's handler runs while the node is still linked and in use, so it sees the node's full
  // state.
  if (release != 0u) CallGuest<void>(release, node);
  Unlink(PoolAt(work).header, node);
  if (n.spawn.owner_id != -1 && (n.event_flags & kEventKeepCounter) == 0u &&
      (n.spawn.kind_mask & kClassOwner) != 0u) {
    nodes::AdjustTask7NodeCounter(n.spawn.owner_id, 0);
  }
  // A kept node leaves the active list but stays in use, so its slot cannot be handed out again.
  // It also keeps its sound handle, and the result is 0 because nothing was freed.
  if ((n.node_flags & kActorKeep) != 0u) {
    n.node_flags = n.node_flags | kActorHeld;
    return 0;
  }
  n.node_flags = n.node_flags & ~(kActorInUse | kActorExpire | kActorKeep);
  if (n.spawn.sound_handle != 0u) audio::ReleaseObjectSound(FieldAddress(node, offsetof(ActorNode, spawn.sound_handle)));
  return 1;
}

int32_t SelectActorDetailLevel(uint32_t node) {
  ActorNode& n = NodeAt(node);
  n.detail_level = kNotDrawn;
  const float view_z = ViewDepth(n);
  // Points in front of the camera have negative view z. The negated test also rejects a depth
  // equal to the limit.
  if (!(view_z < ClearFloat->get())) return kNotDrawn;
  n.detail_level = 0;
  const ActorVariantRecord& variant = *GuestRecord<ActorVariantRecord>(n.kind_variant);
  if (variant.sprite_id[1] == kNoSprite) return 0;
  const float depth = -view_z;
  if (depth < ActorNearDepth->get()) return 0;
  if (depth < ActorFarDepth->get()) {
    n.detail_level = 1;
    return 1;
  }
  // Without a far sprite the choice falls back to level 0, not to level 1.
  if (variant.sprite_id[2] == kNoSprite) return 0;
  n.detail_level = 2;
  return 2;
}

}  // namespace korvend::actors
