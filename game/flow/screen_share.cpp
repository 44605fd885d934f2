/*
 * Turns a world sphere into a weight from 0 to 1 by how much of the view its projected bounding
 * square covers. MakeScreenShareFrame gathers the view size and the coverage limits, and
 * ScreenShareWeight then measures each sphere against that frame. A sphere goes through the view
 * transform, the view test, the projection and the clipping to the view's edges before its share
 * is mapped to a weight. A frame is a snapshot, so it has to be made again when the view size or
 * the parameters change.
 */
#include "game/flow/screen_share.h"

#include "game/flow/frame_draw_state.h"
#include "game/flow/image_constants_brightness.h"
#include "game/math/image_constants_math.h"
#include "game/math/view_projection.h"
#include "game/score/view_settings.h"
#include "game/views/view_sphere_test.h"
#include "game/text/image_constants_text.h"
#include "generated/default/guest_thread.h"

#include <cmath>

namespace korvend::flow {
namespace {

float Clamp(float value, float limit) {
  if (value < -limit) return -limit;
  return value > limit ? limit : value;
}

// The frame's view matrix applied to (p, 1): each row e0 x, fused + e1 y,
// fused + e2 z, then + e3.
void ToViewSpace(const float p[3], be_f32* out) {
  const auto* m = GuestRecord<be_f32>(GetTransformBlock(0));
  for (int row = 0; row < 3; ++row) {
    const be_f32* e = m + 4 * row;
    out[row] = std::fma(e[2].get(), p[2], std::fma(e[1].get(), p[1], e[0].get() * p[0])) + e[3].get();
  }
}

}  // namespace

ScreenShareFrame MakeScreenShareFrame(const object_pool::LevelParams& params) {
  ScreenShareFrame frame{};
  const float half = math::kCentringFactor->get();
  frame.half_width = score::GetViewWidth() * half;
  frame.half_height = score::GetViewHeight() * half;
  frame.area = frame.half_width * frame.half_height * text::kTabAdvanceScale->get();
  const float scale = kCoverageScale->get();
  frame.full_share = static_cast<float>(params.full_coverage.get()) * scale;
  frame.min_share = static_cast<float>(params.min_coverage.get()) * scale;
  return frame;
}

std::optional<float> ScreenShareWeight(const ScreenShareFrame& frame, const float centre[3], float radius) {
  // Room for two points of three floats: the view-space centre first, the projected one right
  // behind it. Both pointers refer to this block, so it has to stay alive as long as they are
  // used.
  GuestStackScratch scratch(6 * sizeof(be_f32));
  const GuestPtr<be_f32> view_point(scratch.address());
  const GuestPtr<be_f32> screen(scratch.address() + 3 * sizeof(be_f32));
  ToViewSpace(centre, view_point.get());
  if (views::IsSphereInViewScaled(GuestPtr<const be_f32>(view_point.address()), radius) == 0) return std::nullopt;
  // The projection returns the scale at the point's depth, which turns the radius into half the
  // side of the square on screen.
  const float h = radius * math::ProjectEyePoint(view_point, screen);
  const float cx = screen[0];
  const float cy = screen[1];
  // Screen positions are measured from the centre of the view, so clipping is symmetric. With a
  // half width of 320, a centre at 300 and h of 50, the span is 250 to 320 and counts 70, not 100.
  // A square wholly past an edge has both ends on that edge and covers nothing.
  const float x0 = Clamp(cx - h, frame.half_width);
  const float x1 = Clamp(cx + h, frame.half_width);
  const float y0 = Clamp(cy - h, frame.half_height);
  const float y1 = Clamp(cy + h, frame.half_height);
  const float cover = (x1 - x0) * (y1 - y0) / frame.area;
  if (cover < frame.min_share) return std::nullopt;
  // A linear ramp from the minimum to the full share: with limits 0.1 and 0.5, a cover of 0.3
  // gives 0.5. Covers above the full share are held at one below.
  const float w = (cover - frame.min_share) / (frame.full_share - frame.min_share);
  const float zero = math::kZero->get();
  if (w < zero) return zero;
  const float one = math::kOne->get();
  return w >= one ? one : w;
}

}  // namespace korvend::flow
