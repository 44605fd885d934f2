#include "game/screen_effects/texture_stage_coords.h"

#include <cmath>

#include "game/screen_effects/image_constants_render_targets.h"

namespace korvend::screen_effects {
namespace {

struct Span {
  float near_edge, far_edge;
};

// The source rectangle zoomed about its anchor; the zoom term is taken over
// the far edge, not the rectangle's extent.
Span RectangleSpan(float near_edge, float far_edge, float offset, float scale, float anchor) {
  const float one = kDefaultScale->get();
  const float zoom = far_edge * ((scale - one) / scale);
  return {std::fmaf(anchor, zoom, near_edge - offset), std::fmaf(-(one - anchor), zoom, far_edge - offset)};
}

// A view-sized window into the texture, anchored at a fraction of it.
Span ViewSpan(float size, float view, float offset, float scale, float anchor) {
  const float fixed = anchor * size;
  return {(kViewMapFactor->get() / scale) * std::fmaf(-fixed, scale, offset),
          size + (view - std::fmaf(size - fixed, scale, offset)) / scale};
}

}  // namespace

StageCoords ComputeStageCoords(const TextureStage& stage, const StageSize& size) {
  const float w = size.texture_width, h = size.texture_height;
  Span u, v;
  if (stage.coord_mode == 0) {
    const bool rect = stage.use_rect != 0;
    const float left = rect ? static_cast<float>(int32_t{stage.rect[0]}) : kOriginValue->get();
    const float top = rect ? static_cast<float>(int32_t{stage.rect[1]}) : kOriginValue->get();
    const float right = rect ? static_cast<float>(int32_t{stage.rect[2]}) : w;
    const float bottom = rect ? static_cast<float>(int32_t{stage.rect[3]}) : h;
    u = RectangleSpan(left, right, stage.offset_u, stage.scale_u, stage.anchor_u);
    v = RectangleSpan(top, bottom, stage.offset_v, stage.scale_v, stage.anchor_v);
  } else {
    u = ViewSpan(w, size.view_width, stage.offset_u, stage.scale_u, stage.anchor_u);
    const Span view_v = ViewSpan(h, size.view_height, stage.offset_v, stage.scale_v, stage.anchor_v);
    // Rows run the other way in the view.
    v = {h - view_v.near_edge, h - view_v.far_edge};
  }
  const float one = kDefaultScale->get();
  return {u.near_edge * (one / w), u.far_edge * (one / w), v.near_edge * (one / h), v.far_edge * (one / h)};
}

}  // namespace korvend::screen_effects
