/*
 * Projects a node's position to the screen and places two scene objects there, a marker and an
 * arrow. A point inside the border keeps its lifted place with angle 0; one outside it, or a node
 * above the depth limit, is moved along the ray from the view centre onto the border. The arrow's
 * angle then runs from that moved point p toward a target q, which is kept apart from p
 * throughout. The helpers work on host floats, and guest scratch memory is used only where the
 * math and scene calls want guest pointers.
 */
#include "game/nodes/node_marker_arrow.h"

#include "game/math/angles.h"
#include "game/math/image_constants_math.h"
#include "game/math/view_projection.h"
#include "game/nodes/image_constants_node_motion.h"
#include "game/scene/scene_object.h"
#include "game/scene/scene_object_animation.h"
#include "game/score/view_settings.h"
#include "game/settings/option_predicates.h"
#include "generated/default/guest_thread.h"

#include <bit>
#include <cmath>

namespace korvend::nodes {
namespace {

struct Vec {
  float x, y, z;
};

// v / |v| + the normal bias; a zero vector gives the bias.
Vec Normalise(float x, float y, float z) {
  const auto& bias = *kArrowNormalBias;
  const float length = std::sqrt(x * x + y * y + z * z);
  // Avoids dividing by zero; written as a negated test, it also catches a NaN length.
  if (!(length > 0.0f)) return {bias[0], bias[1], bias[2]};
  return {x / length + bias[0], y / length + bias[1], z / length + bias[2]};
}

// The ray's distance to a margin, or 0 when the direction is too small.
float EdgeDistance(float extent, float component) {
  // Works on magnitudes, so an extent of 300 gives 500 for a component of 0.6 or -0.6. The 0 is a
  // signal that callers test for before using the distance.
  const float e = *kArrowEpsilon;
  return std::fabs(component) < e ? static_cast<float>(*math::kZero) : extent / std::fabs(component);
}

struct View {
  float w, h, cx, cy;
};

// The base lift applies at any depth; beyond the limit an extra lift is added that fades as depth
// grows. With a fade of 0.01, a depth of 40 past the limit test gives a weight of 0.6, and from
// 100 on the weight is held at 0.
float Lift(float depth) {
  const float z0 = *math::kZero;
  float w = z0;
  if (depth > *kArrowDepthLimit) {
    w = *math::kOne - std::fabs(depth) * *kArrowLiftFade;
    if (!(w >= z0)) w = z0;
  }
  return std::fmaf(w, *kArrowLiftScale, *kArrowBaseLift);
}

// The point where the ray from the centre toward q leaves the view
// enlarged by the outer margin.
void OuterTarget(const View& v, Vec& q) {
  const float e = *kArrowEpsilon;
  const Vec u = Normalise(q.x - v.cx, q.y - v.cy, *math::kZero);
  const float tx = EdgeDistance(v.cx + *kArrowOuterMargin, u.x);
  const float ty = EdgeDistance(v.cy + *kArrowOuterMargin, u.y);
  if (std::fabs(tx) >= e && std::fabs(ty) >= e) {
    // The smaller distance is the margin the ray meets first: with 500 and 400 it stops at 400.
    // The signs in u choose the side.
    const float t = ty > tx ? tx : ty;
    q = {v.cx + t * u.x, v.cy + t * u.y, t * u.z};
  } else {
    q = {u.x, v.h - *kArrowBorder, u.z};
  }
}

// The marker moved onto the border along the ray from the centre, and the
// arrow's angle toward the outer target.
float PlaceOnEdge(const View& v, const Task7Node& n, bool on_screen, Vec& p, Vec& q) {
  // Changes p for the caller, while q matters here only for the angle. With a 1280 by 720 view
  // centred at 640, 360, a border of 40, no bias and u = (0.8, 0.6), side is 750 and top about
  // 533, so p lands near (1067, 680), on the y border.
  const float e = *kArrowEpsilon, z0 = *math::kZero, border = *kArrowBorder;
  const bool high = n.position[2] > *kArrowDepthLimit;
  const Vec u = Normalise(p.x - v.cx, p.y - v.cy, z0);
  const float side = EdgeDistance(v.w - border - v.cx, u.x);
  const float top = EdgeDistance(v.h - border - v.cy, u.y);
  if (std::fabs(side) >= e && std::fabs(top) >= e) {
    if (top > side) {
      if (high && on_screen) q.x = u.x > z0 ? v.w + *kArrowOuterMargin : static_cast<float>(*kArrowOuterLow);
      p = {v.cx + side * u.x, v.cy + side * u.y, side * u.z};
    } else {
      if (high) q.y = u.y > z0 ? v.h + *kArrowOuterMargin : static_cast<float>(*kArrowOuterLow);
      p = {v.cx + top * u.x, v.cy + top * u.y, top * u.z};
    }
  } else {
    p = {u.x, v.h - border, u.z};
  }
  // Uses p after its move, so the arrow points from where it is drawn.
  const Vec d = Normalise(q.x - p.x, q.y - p.y, z0);
  GuestStackScratch scratch(6 * sizeof(be_f32));
  const GuestPtr<be_f32> a(scratch.address()), axis(scratch.address() + 12u);
  a[0] = d.x;
  a[1] = d.y;
  a[2] = d.z;
  axis[0] = z0;
  axis[1] = *math::kOne;
  axis[2] = z0;
  float angle = math::AngleBetweenVectors(a, axis);
  // The angle between two vectors is the same on either side of the axis, so the sign of d.x
  // decides whether the side factor applies.
  if (d.x > z0) angle = angle * *kArrowSideFactor;
  return angle;
}

// Reads the object's state, changes a few fields and writes it back, so the others keep their
// values. Position, rotation and pivot hold float bit patterns, hence the bit_cast instead of a
// numeric conversion.
void PlaceArrow(Task7Node& n, const View& v, const Vec& p, float angle) {
  const float s = std::sin(angle);
  GuestStackScratch scratch(sizeof(scene::SceneObjectState));
  const GuestPtr<scene::SceneObjectState> state(scratch.address());
  const auto arrow = GuestPtrTo(&n.scene_object_e);
  scene::GetSceneObjectState(arrow, state);
  state->position[0] = std::bit_cast<uint32_t>(p.x);
  state->position[1] = std::bit_cast<uint32_t>(p.y);
  state->position[2] = std::bit_cast<uint32_t>(float{*math::kZero});
  state->rotation[2] = std::bit_cast<uint32_t>(angle);
  state->pivot[0] = std::bit_cast<uint32_t>(v.cx);
  // Works out as kArrowLiftScale * (1 + |s|) - cy: with a scale of 20 and cy of 360 it is -340 at
  // angle 0 and -320 where |s| is 1.
  state->pivot[1] = std::bit_cast<uint32_t>(-std::fmaf(-std::fabs(s), *kArrowLiftScale, v.cy - *kArrowLiftScale));
  scene::SetSceneObjectState(arrow, state);
}

}  // namespace

void UpdateNodeScreenMarker(Task7Node& n) {
  if (settings::OptionByteTenIsFour() != 0u) return;
  const float w = score::GetViewWidth(), h = score::GetViewHeight();
  const View v{w, h, w * *math::kCentringFactor, *math::kCentringFactor * h};
  GuestStackScratch scratch(3 * sizeof(be_f32));
  const GuestPtr<be_f32> screen(scratch.address());
  math::ScreenProjectPoint(GuestPtrTo(&n.position[0]), screen);
  Vec p{screen[0], screen[1], screen[2]};
  // A positive projected z mirrors the point through the view centre: x 300 in a width of 1280
  // becomes 980. It has to happen before q is copied, so that both points are on the same side.
  if (p.z > *math::kZero) {
    p.x = w - p.x;
    p.y = h - p.y;
  }
  // Copied before the lift, so the arrow aims at the unlifted point.
  Vec q = p;
  p.y = p.y - Lift(p.z);
  const float e = *kArrowEpsilon, border = *kArrowBorder;
  // x and y are clamped only to be compared with p; p itself moves in PlaceOnEdge alone.
  float x = p.x < border ? border : p.x;
  if (!(x < w - border)) x = w - border;
  float y = p.y < border ? border : p.y;
  if (!(y < h - border)) y = h - border;
  const bool off_screen = std::fabs(x - p.x) >= e || std::fabs(y - p.y) >= e;
  const bool high = n.position[2] > *kArrowDepthLimit;
  if (high) OuterTarget(v, q);
  float angle = *math::kZero;
  if (off_screen || high) angle = PlaceOnEdge(v, n, !off_screen, p, q);
  GuestStackScratch place(3 * sizeof(be_f32));
  const GuestPtr<be_f32> at(place.address());
  at[0] = p.x;
  at[1] = p.y;
  at[2] = *math::kZero;
  scene::SetSceneObjectPosition(GuestPtrTo(&n.scene_object_d), at);
  PlaceArrow(n, v, p, angle);
  scene::AdvanceSceneObjectAnimation(GuestPtrTo(&n.scene_object_d));
  scene::AdvanceSceneObjectAnimation(GuestPtrTo(&n.scene_object_e));
}

}  // namespace korvend::nodes
