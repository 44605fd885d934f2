/*
 * Draws an actor node as a sprite through the matrix stack: the node's transform is pushed,
 * tumbled if asked, scaled by the variant, submitted and popped after the draw. PushNodeMatrix
 * leaves a push open that SubmitSpriteAndPop closes, so a draw must call both or neither. A
 * negative detail level, or the finished mark in the handler that tests it, ends the draw before
 * the push.
 */
#include "game/actors/actor_sprite_draws.h"

#include "game/actors/actor_pool_task.h"
#include "game/actors/image_constants_actor_kinds.h"
#include "game/math/matrix_stack.h"
#include "game/sprites/sprite_draw_entries.h"

namespace korvend::actors {
namespace {

ActorVariantRecord& VariantOf(const ActorNode& n) { return *GuestRecord<ActorVariantRecord>(n.kind_variant); }

void PushNodeMatrix(ActorNode& n) {
  if (n.attach_mode != 0) {
    math::MatrixPushLoad(GuestPtrTo(n.frame_matrix));
    math::MatrixMultiply(GuestPtrTo(n.local_matrix));
  } else {
    math::MatrixPushLoad(GuestPtrTo(n.local_matrix));
  }
}

// Scale, submit, the level's sprite, pop.
void SubmitSpriteAndPop(const ActorNode& n) {
  ActorVariantRecord& v = VariantOf(n);
  math::MatrixScaleVecUnchecked(GuestPtrTo(v.scale));
  math::MatrixSubmitTop();
  sprites::DrawSpriteById(v.sprite_id[n.detail_level]);
  math::MatrixPop();
}

}  // namespace

void DrawActorSprite(uint32_t node) {
  ActorNode& n = NodeAt(node);
  if (n.detail_level < 0) return;
  PushNodeMatrix(n);
  SubmitSpriteAndPop(n);
}

void DrawHandlerSprite(uint32_t node) { DrawActorSprite(node); }

void DrawHandlerSpriteUnlessFinished(uint32_t node) {
  if ((NodeAt(node).node_flags & kActorFinished) != 0u) return;
  DrawActorSprite(node);
}

void MarkActorFinished(uint32_t node) {
  ActorNode& n = NodeAt(node);
  n.node_flags = n.node_flags | kActorFinished;
}

void EmptyActorHandler(uint32_t) {}

void DrawActorTumblingSprite(uint32_t node) {
  ActorNode& n = NodeAt(node);
  if (n.detail_level < 0) return;
  PushNodeMatrix(n);
  const float a = n.age * ActorRate->get();
  // The tilt stops at its full angle while the spin goes on: at age 45 and a rate of 1/30, a is
  // 1.5 and b is 1.
  const float b = a < UnitFloat->get() ? a : UnitFloat->get();
  math::MatrixRotateX(ActorAngleB->get() * b);
  math::MatrixRotateZ(ActorAngleA->get() * a);
  SubmitSpriteAndPop(n);
}

}  // namespace korvend::actors
