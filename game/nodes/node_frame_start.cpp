/*
 * Prepares the node manager's work area for a frame. BeginNodeFrame copies the player's values,
 * builds the view matrix and its inverse, and then advances the two band times from which
 * ratio_value is worked out. The band times, return_timer and ratio_held carry over from call to
 * call, so a second call in the same frame would advance them twice.
 */
#include "game/nodes/node_frame_start.h"

#include "game/math/image_constants_math.h"
#include "game/math/matrix_inverse.h"
#include "game/math/view_projection.h"
#include "game/nodes/image_constants_nodes.h"
#include "game/nodes/node_kinds.h"
#include "game/player/player_vector_queries.h"
#include "game/tasks/game_clock.h"
#include "game/views/view_position.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"

#include <cmath>

namespace korvend::nodes {
namespace {

struct Bands {
  float upper;
  float lower;
};

// Steps 8 to 11 of the band update: grow or shrink, clear the side the
// scalar's sign excludes, then clamp to [base, w1 + w2].
Bands StepBands(float upper, float lower, float s, float dt, float limit) {
  const float base = *math::kZero;
  // At most one band grows per step. With s positive and above the upper threshold, bands 0.2 and
  // 0, dt 0.1 and limit 1 give 0.3 and -0.1, and the lower one is then lifted to 0.
  if (s > *kNodeRatioUpperThreshold) {
    upper = upper + dt;
    lower = lower - dt;
  } else {
    upper = upper - dt;
    lower = s < *kNodeRatioLowerThreshold ? lower + dt : lower - dt;
  }
  if (s > base) lower = base;
  if (s < base) upper = base;
  // The negated compare also turns a NaN band into base.
  if (!(lower > base)) lower = base;
  if (!(upper > base)) upper = base;
  if (!(limit > lower)) lower = limit;
  if (!(limit > upper)) upper = limit;
  return {upper, lower};
}

int SignOfPlayerVectorE() {
  GuestStackScratch scratch(16);
  const GuestPtr<be_f32> v(scratch.address());
  for (int i = 0; i < 3; ++i) v[i] = *math::kZero;
  player::PlayerGetVectorE(v);
  const float x = v[0];
  return x > *math::kZero ? 1 : x < *math::kZero ? -1 : 0;
}

void StepRatio(NodeManagerWork& w, float s, float dt) {
  const float base = *math::kZero;
  const float unit = *math::kOne;
  float w1 = 0.0f;
  float w2 = 0.0f;
  GetNodeRatioBand(&w1, &w2);
  const int sgn = SignOfPlayerVectorE();
  const float prev_upper = w.upper_band_time;
  const float prev_lower = w.lower_band_time;
  w.previous_upper_band_time = prev_upper;
  w.previous_lower_band_time = prev_lower;
  const float m = w1 + w2;
  const Bands b = StepBands(prev_upper, prev_lower, s, dt, m);
  w.upper_band_time = b.upper;
  w.lower_band_time = b.lower;
  const float d = std::fabs(b.lower - b.upper);
  const bool lower_shrank = prev_lower > b.lower;
  const bool upper_shrank = prev_upper > b.upper;
  const bool returning = (lower_shrank && sgn <= 0) || (upper_shrank && sgn >= 0);
  const float timer = w.return_timer;
  if (d > w1) {
    const float t = (d < m ? d : m) - w1;
    const float q = unit / w2;
    // This is 1 - t / w2: close to 1 just past w1 and 0 at w1 + w2. With w1 = 1 and w2 = 2, d = 2
    // gives t = 1 and a ratio of 0.5, while any d of 3 or more gives 0.
    w.ratio_value = -std::fmaf(t, q, -unit);
    w.ratio_held = 1;
    if (returning) {
      w.ratio_value = q * timer;
      w.return_timer = timer - dt;
      return;
    }
    if ((lower_shrank && sgn > 0) || (upper_shrank && sgn < 0)) {
      // A band shrank against the player's sign: both restart from base, so the next step begins
      // with no difference between them.
      w.upper_band_time = base;
      w.lower_band_time = base;
      w.ratio_value = unit;
    }
    w.return_timer = base;
    return;
  }
  // ratio_held remembers that d had passed w1, so a return goes on reading its ratio from the
  // timer after d has dropped back to w1 or less.
  if (w.ratio_held != 0 && returning) {
    w.ratio_value = timer / w2;
    w.return_timer = timer - dt;
    return;
  }
  w.return_timer = base;
  w.ratio_held = 0;
  w.ratio_value = unit;
}

}  // namespace

void BeginNodeFrame(NodeManagerWork& work) {
  work.progress = player::PlayerGetScalarA();
  player::PlayerGetVectorA(GuestPtrTo(&work.frame_origin[0]));
  player::PlayerGetPosition(GuestPtrTo(&work.reference_point[0]));
  // Reads the reference point stored just before, so the two calls can't change places.
  math::ViewProjectPoint(GuestPtrTo(&work.reference_point[0]), GuestPtrTo(&work.reference_screen_point[0]));
  BuildNodeViewMatrices(work);
  const float s = player::PlayerGetScalarC();
  const float dt = tasks::GetGameClockRate();
  StepRatio(work, s, dt);
}

void BuildNodeViewMatrices(NodeManagerWork& work) {
  GuestStackScratch scratch(16);
  const GuestPtr<be_f32> c(scratch.address());
  for (int i = 0; i < 3; ++i) c[i] = *math::kZero;
  views::GetViewPosition(c);
  const float nx = -static_cast<float>(c[0]);
  const float ny = -static_cast<float>(c[1]);
  const float nz = -static_cast<float>(c[2]);
  const auto& base = *kNodeViewBaseMatrix;
  for (size_t r = 0; r < 4; ++r) {
    const float e0 = base[r * 4];
    const float e1 = base[r * 4 + 1];
    const float e2 = base[r * 4 + 2];
    const float e3 = base[r * 4 + 3];
    work.view_matrix[r * 4] = e0;
    work.view_matrix[r * 4 + 1] = e1;
    work.view_matrix[r * 4 + 2] = e2;
    // Multiplies the base by a translation, which changes only the fourth column: a row 1, 0, 0, 0
    // with the view at x = 5 gets -5 there.
    work.view_matrix[r * 4 + 3] = e3 + (e0 * nx + e1 * ny + e2 * nz);
  }
  for (int i = 0; i < 16; ++i) work.placement_matrix[i] = static_cast<float>(work.view_matrix[i]);
  // Inverts in place, so the copy above is what keeps view_matrix intact.
  math::InvertMatrix4x4(GuestPtrTo(&work.placement_matrix[0]));
}

}  // namespace korvend::nodes
