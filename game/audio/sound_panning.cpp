/*
 * Computes four output gains in a chain: PanQuadFromPosition turns a position into degrees and a
 * distance, BlendQuadGains pans that angle and its opposite through PanQuadGains, and PanQuadGains
 * picks one pair of outputs for PanPairGains. No state is kept between calls. The limits and
 * scales are read from image constants, several of them owned by scene, sprite and draw code, so
 * changing one there changes the panning too.
 */
#include "game/audio/sound_panning.h"

#include "game/audio/image_constants_sound_player.h"
#include "game/draw/image_constants_draw.h"
#include "game/flow/image_constants_frame_draw.h"
#include "game/globals/start_value_fillers.h"
#include "game/math/image_constants_math.h"
#include "game/scene/image_constants_scene_draw.h"
#include "game/scene/image_constants_scene_layer.h"
#include "game/sprites/image_constants_sprite_meshes.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_thread.h"

#include <cmath>

namespace korvend::audio {
namespace {

// Worked out in double and rounded once; the single-precision overload could differ in the last
// bit.
float Cos(float x) { return static_cast<float>(std::cos(static_cast<double>(x))); }
float Sin(float x) { return static_cast<float>(std::sin(static_cast<double>(x))); }

}  // namespace

void PanPairGains(float position, GuestPtr<be_f32> first, GuestPtr<be_f32> second) {
  const float low = *kPanPositionLow;
  const float high = *kPanPositionHigh;
  float q = position;
  if (q < low) q = low;
  if (q > high) q = high;
  // Shifts the range to start at 0: position -90 gives sum 0, so the first output gets cosine 1
  // and the second sine 0.
  const float sum = q + high;
  const float phi = sum * float{*kPanPositionToAngle};
  *first = Cos(phi);
  *second = Sin(phi);
}

void PanQuadGains(float angle, GuestPtr<be_f32> out0, GuestPtr<be_f32> out1, GuestPtr<be_f32> out2,
                  GuestPtr<be_f32> out3) {
  const float high = *kPanAngleHigh;
  const float low = *kPanAngleLow;
  const float turn = *kPanFullTurn;
  float x = angle;
  for (;;) {
    while (x > high) x = x - turn;
    // Also leaves the loop for a NaN, which then matches no sector below. An angle of 270 has
    // become -90 by now, and -200 goes round once more as 160.
    if (!(x < low)) break;
    x = x + turn;
  }
  // Cleared up front because PanPairGains writes only two of the four outputs.
  const float zero = *math::kZero;
  *out3 = zero;
  *out2 = zero;
  *out1 = zero;
  *out0 = zero;
  const float b1 = *globals::kSpeakerAngleSurroundLeft;
  const float b2 = *globals::kSpeakerAngleFrontLeft;
  const float b3 = *globals::kSpeakerAngleFrontRight;
  const float b4 = *globals::kSpeakerAngleSurroundRight;
  const float outer = *scene::kScheduleGamePointX;
  const float side = *sprites::kSpriteGridTwo;
  // The rear sector is cut in two by the wrap. At -180 this branch passes position 0, and at 180
  // the last one does too, so the gains match on both sides of the seam.
  if (x >= low && x <= b1) {
    PanPairGains((x - low) * outer, out3, out2);
  } else if (x > b1 && x <= b2) {
    PanPairGains((x - float{*kPanRearLeftMid}) * side, out2, out0);
  } else if (x > b2 && x <= b3) {
    PanPairGains(x * float{*draw::kDefaultLayer}, out0, out1);
  } else if (x > b3 && x <= b4) {
    PanPairGains((x - float{*kPanRearRightMid}) * side, out1, out3);
  } else if (x > b4 && x <= high) {
    PanPairGains((x - high) * outer, out3, out2);
  }
}

void BlendQuadGains(float angle, float distance, GuestPtr<be_f32> out0, GuestPtr<be_f32> out1,
                    GuestPtr<be_f32> out2, GuestPtr<be_f32> out3) {
  const float high = *kPanAngleHigh;
  float opposite = angle + high;
  // Angle 90 gives 270, which wraps to -90; angle -30 gives 150 and stays.
  if (opposite > high) opposite = opposite - float{*kPanFullTurn};
  const float nearest = *scene::kMirrorFactor;
  const float farthest = *math::kOne;
  float d = distance;
  if (d > farthest) d = farthest;
  if (d < nearest) d = nearest;
  const float u = d - nearest;
  // At distance 1 the lean is 0, so the angle's own weight is cosine 1 and the opposite's is sine
  // 0. The lean grows as the distance falls.
  const float lean = -std::fma(u, float{*math::kCentringFactor}, -farthest);
  const float w = lean * float{*kPanBlendScale};
  const float c = Cos(w);
  const float s = Sin(w);
  // The first four floats hold the angle's gains and the last four the opposite's, both complete
  // before any output is written.
  GuestStackScratch locals(8 * sizeof(be_f32));
  be_f32* gains = locals.as<be_f32>();
  const auto at = [&](uint32_t k) { return GuestPtr<be_f32>(locals.address() + 4 * k); };
  PanQuadGains(angle, at(0), at(1), at(2), at(3));
  PanQuadGains(opposite, at(4), at(5), at(6), at(7));
  const GuestPtr<be_f32> outs[] = {out0, out1, out2, out3};
  for (uint32_t k = 0; k < 4; ++k) {
    const float own = float{gains[k]} * c;
    *outs[k] = std::fma(float{gains[4 + k]}, s, own);
  }
}

void PanQuadFromPosition(float x, float y, GuestPtr<be_f32> out0, GuestPtr<be_f32> out1, GuestPtr<be_f32> out2,
                         GuestPtr<be_f32> out3) {
  const float yy = y * y;
  const float r = std::fma(x, x, yy);
  const float dist = std::sqrt(r);
  const float zero = *math::kZero;
  float angle = zero;
  float distance = zero;
  // Keeps the listener's own position at angle 0 even when y is negative zero, for which atan2
  // would give half a turn.
  if (dist != zero) {
    // x goes first, so the angle is measured from straight ahead: (1, 0) gives 90 degrees and (0,
    // 1) gives 0.
    const auto radians = static_cast<float>(std::atan2(static_cast<double>(x), static_cast<double>(y)));
    angle = radians * float{*flow::kRadiansToDegrees};
    distance = dist;
  }
  BlendQuadGains(angle, distance, out0, out1, out2, out3);
}

void SoundGlueNoOp() {}

std::span<const GuestFunctionDef> SoundPanningGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION_AT(0x8214D3C0, PanPairGains),
      GUEST_FUNCTION_AT(0x8214D460, PanQuadGains),
      GUEST_FUNCTION_AT(0x8214D5C0, BlendQuadGains),
      GUEST_FUNCTION_AT(0x8214DDB8, PanQuadFromPosition),
      GUEST_FUNCTION_AT(0x8214D5B8, SoundGlueNoOp),
  };
  return functions;
}

}  // namespace korvend::audio
