#pragma once
// The direct filters: one composite pass each from the source image into
// the frame buffer bound now, blending off, through the entry's first
// fragment program (no vertex program); both present the frame.

#include <cstdint>

#include "game/screen_effects/texture_stage_pass.h"
#include "generated/default/be.h"

namespace korvend::screen_effects {

// Kind 28: the colour matrix of P0, P1 (levels), P2 (saturation) and the
// tint P3..P5 as fragment parameters 0..7, one stage.
void DrawColorMatrixPass(uint32_t work, uint32_t entry);
// Kind 13: four taps at P0 x the tap directions, fragment parameter 1 =
// (1, 1, 1, 1).
void DrawFourTapFilter(uint32_t work, uint32_t entry);

// The eight colour-matrix vectors of the levels, the saturation and the
// tint (three floats), with their parameter list 0..7 as the grading
// passes send them; lives on the guest stack.
inline constexpr int kColorMatrixVectors = 8;
struct ColorMatrixParams {
  be_f32 vectors[kColorMatrixVectors][4];
  ProgramParamEntry list[kColorMatrixVectors + 1];
};
void BuildColorMatrixList(float x, float y, float saturation, const float* tint, ColorMatrixParams& out);

}  // namespace korvend::screen_effects
