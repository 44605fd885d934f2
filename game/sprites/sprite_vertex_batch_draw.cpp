/*
 * Draws one vertex batch record of a sprite list, sending runs of records with the offscreen flag
 * through a separate render target. The open target is remembered between calls in
 * `offscreen_active` of the shared queue state: one call opens it, later records of the run draw
 * into it, and the call that finds no flagged batch next composites it. Records must therefore be
 * drawn in list order with their links intact.
 */
#include "game/sprites/sprite_vertex_batch_draw.h"

#include "game/math/image_constants_math.h"
#include "game/effects/sprite_batch_issue.h"
#include "game/render/gl/gl_attrib_stack.h"
#include "game/render/gl/gl_capabilities.h"
#include "game/render/gl/gl_clear.h"
#include "game/render/gl/gl_clear_values.h"
#include "game/render/gl/gl_fragment_state.h"
#include "game/render/gl/gl_render_state.h"
#include "game/screen_effects/render_target_merge.h"
#include "game/screen_effects/render_targets.h"
#include "game/sprites/sprite_queue.h"
#include "generated/default/guest_pointer.h"

namespace korvend::sprites {
namespace {

// These groups hold the colour mask, depth mask, depth function and depth test that are changed
// below, so the pop brings them back.
constexpr uint32_t kOffscreenAttribs = render::kGlColorBufferBit | render::kGlDepthBufferBit;
constexpr uint32_t kOffscreenClear =
    render::kGlColorBufferBit | render::kGlDepthBufferBit | render::kGlStencilBufferBit;

float Zero() { return math::kZero->get(); }
float One() { return math::kOne->get(); }

// The flags of the batch source that the descriptor's first word names.
uint32_t BatchSourceFlags(const SpriteVertexBatchPayload& batch) {
  // The key is the guest address of the source, whose first word holds the flags; a zero key
  // counts as no flags.
  const uint32_t source = batch.key;
  return source == 0u ? 0u : GuestRecord<be_u32>(source)->get();
}

// The descriptor of the record at `node` when it is a batch record, else 0.
uint32_t BatchNeighbour(uint32_t node, uint32_t sentinel) {
  // The sentinel has to be ruled out before its value is followed as a record.
  if (node == sentinel) return 0;
  const SpriteRecord& record = *GuestRecord<SpriteRecord>(GuestRecord<SpriteListNode>(node)->value);
  if (record.kind != kSpriteKindVertexBatch) return 0;
  return GuestPtrTo(&record.payload.batch).address();
}

void OpenOffscreenTarget() {
  gSpriteQueueState->params.offscreen_active = 1;
  screen_effects::PushRenderTarget(screen_effects::GetRenderTargetEntry(kSpriteOffscreenTarget));
  render::glPushAttrib(kOffscreenAttribs);
  // glClear obeys the write masks, so they are opened first; a masked channel would keep its old
  // contents.
  render::glColorMask(1, 1, 1, 1);
  render::glDepthMask(1);
  render::glDepthFunc(render::kGlAlways);
  render::glClearColor(Zero(), Zero(), Zero(), One());
  render::glClearDepthf(One());
  render::glClearStencil(0);
  render::glClear(kOffscreenClear);
}

void CloseOffscreenTarget() {
  gSpriteQueueState->params.offscreen_active = 0;
  // The target is popped before the composite, which then draws into the one below it.
  screen_effects::PopRenderTarget();
  render::glColorMask(1, 1, 1, 1);
  render::glDepthMask(1);
  render::glDepthFunc(render::kGlAlways);
  // GL writes depth only while the test is enabled, hence the test on with a function that always
  // passes.
  render::glEnable(render::kGlDepthTest);
  screen_effects::CompositeRenderTargetEntry(screen_effects::GetRenderTargetEntry(kSpriteOffscreenTarget));
  render::glPopAttrib();
}

}  // namespace

void DrawVertexBatchKind(SpriteRecord& record, uint32_t node, uint32_t sentinel) {
  SpriteVertexBatchPayload& batch = record.payload.batch;
  const SpriteListNode& links = *GuestRecord<SpriteListNode>(node);
  const uint32_t previous = BatchNeighbour(links.prev, sentinel);
  const uint32_t next = BatchNeighbour(links.next, sentinel);
  const bool offscreen = (BatchSourceFlags(batch) & kSpriteBatchOffscreenFlag) != 0u;
  SpriteDrawParams& params = gSpriteQueueState->params;
  // A batch at or below the minimum count does not open the target, but it still draws into one
  // that its run has already opened.
  if (offscreen && params.offscreen_active == 0 && batch.vertex_count > kSpriteOffscreenMinCount) {
    OpenOffscreenTarget();
  }
  effects::IssueSpriteBatchDraws(GuestPtrTo(&batch).address(), previous, next);
  if (!offscreen) return;
  // The next batch's size is not looked at, so a small flagged batch keeps the run going.
  const bool run_goes_on =
      next != 0u && (BatchSourceFlags(*GuestRecord<SpriteVertexBatchPayload>(next)) & kSpriteBatchOffscreenFlag) != 0u;
  // The target may never have been opened if every batch of the run was small; closing then would
  // pop without a matching push.
  if (!run_goes_on && params.offscreen_active != 0) CloseOffscreenTarget();
}

}  // namespace korvend::sprites
