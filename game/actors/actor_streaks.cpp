/*
 * Draws a sprite at a point offset along the node's local Z, turned to the camera and rolled to
 * the node's heading on screen. DrawStreak first finds that point in world space, then derives the
 * view angles and the roll, and last builds the matrix and draws. The offset is set once by
 * InitActorStreakLength and only read by the draws, so it has to run before the first of them.
 */
#include "game/actors/actor_streaks.h"

#include "game/actors/actor_pool_task.h"
#include "game/actors/image_constants_actor_kinds.h"
#include "game/math/angles.h"
#include "game/math/matrix_queries.h"
#include "game/math/matrix_stack.h"
#include "game/math/random_numbers.h"
#include "game/math/view_projection.h"
#include "game/sprites/sprite_draw_entries.h"
#include "game/sprites/sprite_draw_params.h"
#include "game/views/view_position.h"
#include "generated/default/guest_thread.h"

namespace korvend::actors {
namespace {

// The sprite parameter byte while a streak draws, and the usual one.
constexpr uint32_t kStreakParamByte = 22;
constexpr uint32_t kDefaultParamByte = 16;

void DrawStreak(uint32_t node, uint32_t sprite_id) {
  ActorNode& n = NodeAt(node);
  ActorVariantRecord& variant = *GuestRecord<ActorVariantRecord>(n.kind_variant);
  // Seven vector slots of 16 bytes; another slot needs a larger scratch.
  GuestStackScratch scratch(112);
  auto vec = [&](uint32_t slot) { return GuestPtr<be_f32>(scratch.address() + 16u * slot); };
  const GuestPtr<be_f32> p_frame = vec(0), p = vec(1), c = vec(2), v = vec(3), a_view = vec(4), r_view = vec(5),
                         q = vec(6);
  // The vectors a query may leave as they were start at ClearFloat; the
  // others are written in full before they are read.
  const float clear = ClearFloat->get();
  for (const GuestPtr<be_f32>& w : {c, a_view, r_view}) {
    for (uint32_t i = 0; i < 3; ++i) w[i] = clear;
  }
  math::MatrixPush();
  math::MatrixTranslateVecUnchecked(GuestPtrTo(n.position));
  math::MatrixRotateZYXVec(GuestPtrTo(n.angles));
  math::MatrixTranslate(ClearFloat->get(), ClearFloat->get(), n.streak_length);
  math::MatrixGetTranslation(p_frame);
  math::MatrixPop();
  if (n.attach_mode == 0) {
    for (uint32_t i = 0; i < 3; ++i) p[i] = p_frame[i];
  } else {
    math::MatrixPushLoadUnchecked(GuestPtrTo(n.frame_matrix));
    math::MatrixTransformPoint(p, p_frame);
    math::MatrixPop();
  }
  views::GetViewPosition(c);
  for (uint32_t i = 0; i < 3; ++i) v[i] = p[i] - c[i];
  math::VectorToAnglesChecked(v, a_view);
  // The view direction supplies only pitch and yaw here; the roll worked out below is applied on
  // its own.
  a_view[2] = ClearFloat->get();
  views::GetViewAngles(r_view);
  for (uint32_t i = 0; i < 3; ++i) q[i] = p[i] - n.world_direction[i];
  // The view angles must be taken before this point, since the projections overwrite v and c.
  const GuestPtr<be_f32> s_p = v, s_q = c;  // c and v are not needed any more
  math::ViewProjectPoint(p, s_p);
  math::ViewProjectPoint(q, s_q);
  const float dy = s_p[1] - s_q[1];
  const float dx = s_p[0] - s_q[0];
  // Screen motion along +y gives a quarter turn from Atan2Angle, which ActorAngleA cancels,
  // leaving the camera's own roll; motion along +x leaves a quarter turn less.
  const float roll = r_view[2] + (math::Atan2Angle(dy, dx) - ActorAngleA->get());

  math::MatrixPush();
  math::MatrixTranslateVecUnchecked(p);
  math::MatrixRotateZYXVec(GuestPtrTo(n.world_angles));
  math::MatrixScale(variant.scale[0], variant.scale[1], variant.scale[2]);
  // These undo the world rotation in reverse order, so the scale acts along the node's axes while
  // the sprite's facing comes from a_view and roll alone.
  math::MatrixRotateX(-n.world_angles[0]);
  math::MatrixRotateY(-n.world_angles[1]);
  math::MatrixRotateZ(-n.world_angles[2]);
  math::MatrixRotateZYXVec(a_view);
  math::MatrixRotateZ(roll);
  math::MatrixSubmitTop();
  sprites::SpriteSetParamByteA(kStreakParamByte);
  sprites::DrawSpriteById(sprite_id);
  // The byte goes back to a fixed value, not to the one found on entry.
  sprites::SpriteSetParamByteA(kDefaultParamByte);
  math::MatrixPop();
}

}  // namespace

void InitActorStreakLength(uint32_t node) {
  NodeAt(node).streak_length = math::RandomFloatRange(FlipFloat->get(), UnitFloat->get()) * ActorStreakLength->get();
}

void DrawActorStreak(uint32_t node) {
  const ActorNode& n = NodeAt(node);
  if (n.detail_level < 0) return;
  DrawStreak(node, GuestRecord<ActorVariantRecord>(n.kind_variant)->sprite_id[n.detail_level]);
}

// Kinds 13 and 14 use this draw, and their variants have a sprite only in the first slot.
void DrawActorStreakSprite0(uint32_t node) {
  DrawStreak(node, GuestRecord<ActorVariantRecord>(NodeAt(node).kind_variant)->sprite_id[0]);
}

}  // namespace korvend::actors
