/*
 * Stores the game state's points and hands them out as three floats each. Changes to points B and
 * C mark the matrices stale, to be rebuilt at the next matrix request. Point A can also be read
 * for a given object, faded by its depth and then limited in length.
 */
#include "game/flow/game_state.h"

#include "game/flow/image_constants_game_state.h"
#include "game/math/image_constants_math.h"
#include "game/scene/image_constants_scene_draw.h"
#include "game/settings/image_constants_settings.h"

#include <cmath>

namespace korvend::flow {
namespace {

// Null addresses do nothing, for setters as for getters.
void CopyIn(GameVec3& to, GuestPtr<be_f32> from) {
  if (!from) return;
  for (size_t i = 0; i < to.size(); ++i) to[i] = from[static_cast<uint32_t>(i)];
}

void CopyOut(GuestPtr<be_f32> to, const GameVec3& from) {
  if (!to) return;
  for (size_t i = 0; i < from.size(); ++i) to[static_cast<uint32_t>(i)] = from[i];
}

using Floats3 = std::array<float, 3>;

Floats3 Scaled(const GameVec3& v, float s) { return {v[0].get() * s, v[1].get() * s, v[2].get() * s}; }

// How much of point A reaches an object at depth d.
Floats3 PointAAtDepth(float d) {
  const GameVec3& a = gGameState->point_a;
  const float zero = math::kZero->get();
  const float start = kDepthFadeStart->get();
  // Written as the negated test so that a NaN depth, which compares false
  // everywhere, gets point A unscaled.
  if (!(d > zero) || !(d >= start)) return Scaled(a, 1.0f);
  // Between the two depths the factor is 1 - (d - start) * kOptionFloatC, not clamped here. Were
  // that constant 0.1, a depth 4 past the start would give 0.6.
  if (d < kDepthFadeEnd->get()) {
    // The difference rounds to single precision; the multiply-subtract is
    // fused and rounded once more to single.
    const float diff = d - start;
    const double s = std::fma(-static_cast<double>(diff), static_cast<double>(settings::kOptionFloatC->get()),
                              static_cast<double>(math::kOne->get()));
    return Scaled(a, static_cast<float>(s));
  }
  return Scaled(a, zero);
}

}  // namespace

void SetGamePointA(GuestPtr<be_f32> v) { CopyIn(gGameState->point_a, v); }
void GetGamePointA(GuestPtr<be_f32> out) { CopyOut(out, gGameState->point_a); }

void SetGamePointB(GuestPtr<be_f32> v) {
  // Checked here as well as in CopyIn, so that a null call does not mark the matrices stale.
  if (!v) return;
  GameState& state = *gGameState;
  CopyIn(state.point_b, v);
  // The copy must match, because ApplyGamePointCopies writes it back over point_b and would
  // otherwise undo this call.
  CopyIn(state.point_b_copy, v);
  state.matrices_stale = 1;
}

void GetGamePointB(GuestPtr<be_f32> out) { CopyOut(out, gGameState->point_b); }

void SetGamePointC(GuestPtr<be_f32> v) {
  if (!v) return;
  // Only point_c changes; the value reaches point_d, which the matrix uses, in
  // ApplyGamePointCopies.
  CopyIn(gGameState->point_c, v);
  gGameState->matrices_stale = 1;
}

void GetGamePointD(GuestPtr<be_f32> out) { CopyOut(out, gGameState->point_d); }
void GetGamePointE(GuestPtr<be_f32> out) { CopyOut(out, gGameState->point_e); }
void SetGameFloatF(float value) { gGameState->float_f = value; }

void GetGamePointAAtDepth(uint32_t object, GuestPtr<be_f32> out) {
  if (!out) return;
  // Reads the float 8 bytes into the object and negates it: a stored -20 is depth 20. `object`
  // must be a readable address, since only `out` may be null.
  const float d = -GuestRecord<be_f32>(object + 8)->get();
  const Floats3 base = PointAAtDepth(d);
  const float xz = scene::kMirrorFactor->get();
  const Floats3 v = {base[0] * xz, base[1] * kPointScaleY->get(), base[2] * xz};
  // Written before the length test, so a vector within the limit is already complete when the
  // function returns early.
  for (uint32_t i = 0; i < 3; ++i) out[i] = v[i];
  float sum = v[0] * v[0];
  sum = std::fma(v[1], v[1], sum);
  sum = std::fma(v[2], v[2], sum);
  const float len = std::sqrt(sum);
  const float max_length = kPointMaxLength->get();
  // The negated test also returns for a NaN length, leaving the vector as written above.
  if (!(len > max_length)) return;
  const float inverse = 1.0f / len;
  const std::array<be_f32, 4>& offset = *kPointOffset;
  // The offset joins the unit vector before scaling, so the result has exactly the maximum length
  // only where the offset is zero. With zero offset and a limit of 2, (3, 0, 4) has length 5 and
  // becomes (1.2, 0, 1.6).
  for (uint32_t i = 0; i < 3; ++i) out[i] = std::fma(v[i], inverse, offset[i].get()) * max_length;
}

void GetGamePointAAtDepthEntry(uint32_t object, GuestPtr<be_f32> out) { GetGamePointAAtDepth(object, out); }

}  // namespace korvend::flow
