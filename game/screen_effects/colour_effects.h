#pragma once
// The colour routines of the screen effects: the screen fade (kind 31),
// which mixes its start and end colours over its lifetime and covers the
// view with the current colour, and the colour matrix that the grading
// programs take from two levels, a saturation and a tint.

#include <array>
#include <cstdint>

namespace korvend::screen_effects {

// Kind 31's update: state word 0 = P0 mixed towards P1 by the elapsed share
// of the lifetime (0, 1/N, .., (N - 1)/N).
void UpdateColorFade(uint32_t work, uint32_t entry);
// Kind 31's draw: one item over the view in state word 0's colour, P2 (an
// integer) as the item's value.
void DrawColorOverlay(uint32_t work, uint32_t entry);

// The eight vectors of the colour matrix: the level gain and offset, the
// three saturation rows and the three tint rows.
void BuildColorMatrixParams(float x, float y, float saturation, const float* tint, float* out0, float* out1,
                            float* out2, float* out3, float* out4, float* out5, float* out6, float* out7);

}  // namespace korvend::screen_effects
