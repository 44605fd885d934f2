/*
 * Draws one pass of queued sprites by walking its bucket lists in order and giving each non-empty
 * list the sub-passes its pass calls for. DrawPassList picks the route: passes 0 to 3 sort a list
 * and draw it three times, pass 4 draws only translucent records, and passes 5 to 7 draw all
 * sub-pass bits in one go. Each DrawSpriteList call relies on the state that SetSpriteRenderMode
 * has just set. Lists are linked through a sentinel node, so a walk ends when it comes back to the
 * sentinel's address.
 */
#include "game/sprites/sprite_batch_draw.h"

#include "game/math/image_constants_math.h"
#include "game/render/gl/gl_capabilities.h"
#include "game/render/gl/gl_fragment_state.h"
#include "game/render/gl/gl_program_parameters.h"
#include "game/screen_effects/render_targets.h"
#include "game/sprites/image_constants_sprite_draw.h"
#include "game/sprites/sprite_list_draw.h"
#include "game/sprites/sprite_list_sort.h"
#include "game/sprites/sprite_lists.h"
#include "game/sprites/sprite_queue.h"
#include "game/sprites/sprite_run_merge.h"
#include "generated/default/function_table.h"
#include "platform/runtime/logging.h"

namespace korvend::sprites {
namespace {

constexpr uint32_t kAlphaThresholdParameter = 3;

// The threshold is kept as a pointer and read when SetSpriteRenderMode applies the mode, so a mode
// holds no copy of the constant.
struct SpriteRenderMode {
  bool blend;
  bool depth_test;
  bool depth_write;
  bool colour;  // red, green and blue written
  bool alpha;   // alpha written
  const ImageConstant<be_f32>* threshold;
};

// The opaque bit is tested before the depth-written bit, so a mask with both, such as 0x9, gets
// the opaque state.
SpriteRenderMode RenderModeFor(uint32_t pass, uint32_t sub) {
  const bool opaque = (sub & kSpriteSubOpaque) != 0u;
  const bool depth_written = (sub & kSpriteSubDepthWritten) != 0u;
  switch (pass) {
    case 1:
    case 2:
      if (opaque) return {false, false, false, true, true, &math::kCentringFactor};
      // Sub-pass 0x8 has no case of its own in passes 1 and 2: it lands here and blends without
      // depth, just as 0x2 does.
      return {true, false, false, true, false, &kSpriteBlendedThreshold};
    case 4:
      // Pass 4 writes nothing but alpha and tests depth without changing it, whatever `sub` is.
      return {false, true, false, false, true, &kSpriteBlendedThreshold};
    case 5:
    case 6:
    case 7:
      return {false, true, true, true, false, &math::kCentringFactor};
    default:  // 0, 3 and passes past the table
      if (opaque) return {false, true, true, true, true, &math::kCentringFactor};
      if (depth_written) return {true, true, true, true, false, &math::kCentringFactor};
      return {true, true, false, true, false, &kSpriteBlendedDepthThreshold};
  }
}

void Switch(uint32_t cap, bool on) {
  if (on) {
    render::glEnable(cap);
  } else {
    render::glDisable(cap);
  }
}

uint32_t Greater() { return GuestAddressOf<&SpriteRecordDepthGreater>(); }
uint32_t Less() { return GuestAddressOf<&CompareRecordDepthLess>(); }

// Pass 0 keeps only the records that still have a sub-pass after the
// opaque ones.
void DropOpaqueOnlyRecords(GuestPtr<SpriteList> list) {
  const uint32_t sentinel = GuestPtrTo(&list->sentinel).address();
  uint32_t node = list->sentinel.next;
  while (node != sentinel) {
    const SpriteListNode& n = *GuestRecord<SpriteListNode>(node);
    // The successor is read before the unlink, because the node's links can't be relied on
    // afterwards.
    const uint32_t next = n.next;
    const uint32_t bits = GuestRecord<SpriteRecord>(n.value)->draw_bits;
    // Draw bits 0x9 leave 0 under the mask and the record goes; 0x3 leaves 0x2 and it stays for
    // the last sub-pass.
    if ((bits & ~(kSpriteSubOpaque | kSpriteSubDepthWritten)) == 0u) SpriteListUnlink(list, node);
    node = next;
  }
}

void DrawDepthSortedList(GuestPtr<SpriteList> list, uint32_t pass) {
  SetSpriteRenderMode(pass, kSpriteSubOpaque);
  // One sort serves all three draws: the opaque draw uses this order, the other two its reverse.
  SpriteListSortPayloads(list, Greater());
  DrawSpriteList(list, pass, kSpriteSubOpaque);
  SetSpriteRenderMode(pass, kSpriteSubDepthWritten);
  SpriteListReverse(*list);
  DrawSpriteList(list, pass, kSpriteSubDepthWritten);
  SetSpriteRenderMode(pass, kSpriteSubTranslucent);
  // Dropping and merging both change the list, so they wait until the opaque and depth-written
  // draws have seen every record.
  if (pass == 0) DropOpaqueOnlyRecords(list);
  SpriteMergeQuadRuns(list);
  DrawSpriteList(list, pass, kSpriteSubRest);
}

// Whether a record of the list draws in sub-pass `sub`.
bool AnyRecordDraws(GuestPtr<SpriteList> list, uint32_t sub) {
  const uint32_t sentinel = GuestPtrTo(&list->sentinel).address();
  for (uint32_t node = list->sentinel.next; node != sentinel;) {
    const SpriteListNode& n = *GuestRecord<SpriteListNode>(node);
    // One matching record is enough, so the walk stops at the first hit; an empty list gives
    // false.
    if ((GuestRecord<SpriteRecord>(n.value)->draw_bits & sub) != 0u) return true;
    node = n.next;
  }
  return false;
}

void DrawPassList(GuestPtr<SpriteList> list, uint32_t pass) {
  if (pass == 4) {
    SetSpriteRenderMode(pass, kSpriteSubTranslucent);
    // The order matters only to the records that draw: a list of opaque
    // records (the ground's tiles) is not sorted for nothing.
    if (AnyRecordDraws(list, kSpriteSubTranslucent)) SpriteListSortPayloads(list, Less());
    DrawSpriteList(list, pass, kSpriteSubTranslucent);
  } else if (pass <= 3) {
    DrawDepthSortedList(list, pass);
  } else {
    // RenderModeFor ignores `sub` for passes 5 to 7, so a single state covers every record here.
    SetSpriteRenderMode(pass, kSpriteSubAll);
    DrawSpriteList(list, pass, kSpriteSubAll);
  }
}

}  // namespace

void SetSpriteRenderMode(uint32_t pass, uint32_t sub) {
  const SpriteRenderMode mode = RenderModeFor(pass, sub);
  Switch(render::kGlBlend, mode.blend);
  Switch(render::kGlDepthTest, mode.depth_test);
  render::glDepthMask(mode.depth_write ? 1 : 0);
  const uint32_t rgb = mode.colour ? 1 : 0;
  render::glColorMask(rgb, rgb, rgb, mode.alpha ? 1 : 0);
  const float zero = math::kZero->get();
  const float threshold = (*mode.threshold)->get();
  // Component x carries the threshold and y is 1 when alpha is written, else 0; z and w stay zero.
  render::glProgramEnvParameter4fARB(render::kGlFragmentProgramArb, kAlphaThresholdParameter, threshold,
                                     mode.alpha ? math::kOne->get() : zero, zero, zero);
}

void DrawSpriteBatch(uint32_t pass) {
  // A pass outside the table returns before any renderer state is touched, and before it could
  // index past the lists.
  if (pass >= static_cast<uint32_t>(kSpritePassCount)) {
    VELA_LOG("sprites", spdlog::level::warn, "DrawSpriteBatch: pass {} is outside 0..7", pass);
    return;
  }
  render::glDisable(render::kGlAlphaTest);
  render::glAlphaFunc(render::kGlGreater, math::kZero->get());
  for (int32_t bucket = 0; bucket < kSpriteBucketCount; ++bucket) {
    // The lists lie pass after pass: with 32 buckets, pass 2 and bucket 5 give list 69.
    SpriteList& list = gSpriteQueueState->primary_lists[pass * kSpriteBucketCount + bucket];
    if (list.count == 0) continue;
    screen_effects::ClearRenderTargetFlag();
    DrawPassList(GuestPtrTo(&list), pass);
  }
  // This runs even if every list was empty. Blending isn't reset, so it stays as the last list
  // drawn left it.
  render::glEnable(render::kGlDepthTest);
  render::glDepthMask(1);
  render::glColorMask(1, 1, 1, 0);
}

}  // namespace korvend::sprites
