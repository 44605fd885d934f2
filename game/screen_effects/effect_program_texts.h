#pragma once
// The program texts of the kind table, HLSL in the shader-text convention:
// one vertex text for every kind (position through V72-75, coordinate sets
// 0..5 passed on) and each kind's fragment texts, which read their
// parameters from fragment environment registers 0..7.

#include "game/core/image_text.h"
#include "generated/default/guest_global.h"

namespace korvend::screen_effects {

using EffectProgramText = core::ImageText<2048>;

extern ImageConstant<EffectProgramText> kEffectVertexText;
// Kind 5: the sharp source (unit 4) mixed towards the mean of the two
// blurred copies (units 0, 1) by the lookup row (unit 3) at the depth of
// unit 2.
extern ImageConstant<EffectProgramText> kFocusFragmentText;
// Kind 9: the source (unit 0) mixed towards the mean of the four history
// images (units 1..4) by P1.y, times P1.x, plus the pattern (unit 5) by
// P1.z.
extern ImageConstant<EffectProgramText> kTrailFragmentText;
// Kind 10: the source times the tint P1; the mean of four taps mixed half
// with the carry (unit 4); the source plus the glow (unit 1).
extern ImageConstant<EffectProgramText> kGlowTintFragmentText;
extern ImageConstant<EffectProgramText> kGlowBlurFragmentText;
extern ImageConstant<EffectProgramText> kGlowCombineFragmentText;
// Kind 13: the mean of four taps times P1.
extern ImageConstant<EffectProgramText> kFourTapFragmentText;
// Kind 28: the levels (P0 gain, P1 offset), the saturation rows P2..P4 and
// the tint rows P5..P7.
extern ImageConstant<EffectProgramText> kColourMatrixFragmentText;
// Kind 36: the graded image (unit 1) modulated by the pattern (unit 0).
extern ImageConstant<EffectProgramText> kPatternFragmentText;

}  // namespace korvend::screen_effects
