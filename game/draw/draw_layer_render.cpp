/*
 * Walks the draw layers in array order and draws each entry of the requested pass into the target
 * its item selects. RenderDrawLayers saves the projection, colour mask and base target in one
 * WalkState that serves all layers, so a target entered in one layer is still current when the
 * next begins. For each entry WalkLayer filters by pass, has EnterTarget bind the target, and lets
 * DrawEntry choose the routine by kind.
 */
#include "game/draw/draw_layer_render.h"

#include "game/draw/asset_slots.h"
#include "game/draw/draw_layer_shapes.h"
#include "game/draw/draw_quad.h"
#include "game/draw/image_constants_draw.h"
#include "game/math/image_constants_math.h"
#include "game/memory/memory_api.h"
#include "game/render/gl/gl_active_texture.h"
#include "game/render/gl/gl_capabilities.h"
#include "game/render/gl/gl_clear.h"
#include "game/render/gl/gl_clear_values.h"
#include "game/render/gl/gl_fragment_state.h"
#include "game/render/gl/gl_matrix_stack.h"
#include "game/render/gl/gl_render_state.h"
#include "game/render/gl/gl_state_queries.h"
#include "game/render/gl/gl_texture_state.h"
#include "game/screen_effects/render_targets.h"
#include "generated/default/guest_thread.h"

#include <algorithm>

namespace korvend::draw {
namespace {

// What the walk keeps for its whole length: the caller's projection, the
// colour mask, the base target and the selector bound now.
struct WalkState {
  GuestPtr<be_f32> projection;
  GuestPtr<be_i32> colour_mask;
  uint32_t aux[2];
  uint32_t base;
  uint32_t current;
};

bool InPass(const DrawItem& item, uint32_t pass) {
  const bool pass_one = (item.flags & kDrawPassOne) != 0;
  if (pass == 0) return !pass_one;
  if (pass == 1) return pass_one;
  return true;
}

// Selectors above the second auxiliary target count as that target.
uint32_t Selector(const DrawItem& item) { return std::min<uint32_t>(item.target, kDrawTargetSecond); }

void EnterTarget(WalkState& walk, uint32_t selector) {
  if (selector == kDrawTargetBase) {
    screen_effects::SetBaseRenderTarget(walk.base);
    // Only a return from an auxiliary target draws the capture back; consecutive base entries
    // leave the picture alone. The base is bound before the restore so that the capture lands in
    // it.
    if (walk.current != kDrawTargetBase) {
      screen_effects::RestoreBaseTarget();
      walk.current = kDrawTargetBase;
    }
    return;
  }
  // Captured only when leaving the base. Going from one auxiliary target to the other keeps the
  // earlier capture, as the base is not bound then.
  if (walk.current == kDrawTargetBase) screen_effects::CaptureBaseTarget();
  // The colour mask also limits glClear, so all channels are opened before the clear below.
  // WalkLayer puts the caller's mask back after the entry.
  render::glColorMask(1, 1, 1, 1);
  screen_effects::SetBaseRenderTarget(walk.aux[selector - 1]);
  // Clears on a change of target, not for each entry. Selectors 1, 1, 2, 1 clear at the first,
  // third and fourth entry, so the fourth finds the first target blank again.
  if (selector != walk.current) {
    const float zero = math::kZero->get();
    render::glMatrixMode(render::kGlProjection);
    render::glLoadMatrixf(GuestPtr<const be_f32>(walk.projection.address()));
    render::glMatrixMode(render::kGlModelview);
    render::glClearColor(zero, zero, zero, zero);
    render::glClear(render::kGlColorBufferBit);
    walk.current = selector;
  }
}

void DrawEntry(GuestPtr<DrawLayerEntry> entry) {
  const GuestPtr<DrawItem> item = GuestPtrTo(&entry->item);
  switch (uint32_t{entry->kind}) {
    case kEntryItem:
      RenderDrawItemGeometry(item);
      break;
    case kEntryBar:
      DrawBarItem(item);
      break;
    case kEntryOutline:
      DrawFrameItem(item);
      break;
    default:  // chained items draw as texture layers of their first item
      break;
  }
}

void WalkLayer(WalkState& walk, const DrawLayer& layer, uint32_t pass) {
  const GuestPtr<DrawLayerEntry> sentinel = layer.head;
  if (!sentinel) return;  // a layer the module constructor has not built yet
  // Bounded by the pool, so a damaged list cannot hold the frame.
  int remaining = kDrawLayerEntryCount;
  // Entries skipped by the pass test also use up the bound, which still lets a layer holding the
  // whole pool be walked to its end.
  for (GuestPtr<DrawLayerEntry> entry = sentinel->next; entry != sentinel && remaining > 0;
       entry = entry->next, --remaining) {
    const DrawItem& item = entry->item;
    if (!InPass(item, pass)) continue;
    const uint32_t selector = Selector(item);
    EnterTarget(walk, selector);
    DrawEntry(entry);
    if (selector != kDrawTargetBase) {
      const be_i32* mask = walk.colour_mask.get();
      render::glColorMask(static_cast<uint32_t>(int32_t{mask[0]}), static_cast<uint32_t>(int32_t{mask[1]}),
                          static_cast<uint32_t>(int32_t{mask[2]}), static_cast<uint32_t>(int32_t{mask[3]}));
    }
  }
}

}  // namespace

void RenderDrawLayers(uint32_t pass) {
  const DrawAssetModule& module = *gDrawAssetModule;
  // Room for 16 matrix floats, then four mask words at offset 64, in guest memory because the GL
  // calls take guest pointers.
  GuestStackScratch saved(16 * 4 + 4 * 4);
  WalkState walk{GuestPtr<be_f32>(saved.address()), GuestPtr<be_i32>(saved.address() + 64),
                 {module.aux_target_1, module.aux_target_2}, 0, kDrawTargetBase};
  // Read before the identity is loaded, so that EnterTarget can reload the projection the caller
  // had.
  render::glGetFloatv(render::kGlProjectionMatrix, walk.projection);
  render::glPushMatrix();
  render::glLoadIdentity();
  walk.base = screen_effects::GetBaseRenderTarget();
  render::glGetIntegerv(render::kGlColorWritemask, walk.colour_mask);

  for (const DrawLayer& layer : module.layers) WalkLayer(walk, layer, pass);

  // The last entry may have left an auxiliary target bound, so the caller's base is set again
  // here.
  screen_effects::SetBaseRenderTarget(walk.base);
  render::glActiveTexture(render::kGlTexture0);
  render::glDisable(render::kTextureTarget2D);
  render::glPopMatrix();
}

uint32_t GetAuxDrawTarget(int32_t n) {
  const DrawAssetModule& module = *gDrawAssetModule;
  return n >= 2 ? module.aux_target_2 : module.aux_target_1;
}

uint32_t DestroyDrawLayer(GuestPtr<DrawLayer> layer, uint32_t flags) {
  // Written before the delete, after which the record may not be touched; the address returned is
  // then only a value.
  layer->class_table = kDrawLayerClass.address();
  if ((flags & 1) != 0) core::OperatorDelete(layer.address());
  return layer.address();
}

}  // namespace korvend::draw
