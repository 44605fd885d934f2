#pragma once
// The shadow slot bank's and the projected texture's constants and program
// texts.

#include "game/core/image_text.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"

#include <array>

namespace korvend::score {

// The unit, zero and half values of the shadow code.
extern ImageConstant<be_f32> kShadowUnit;  // U
extern ImageConstant<be_f32> kShadowZero;  // Z
extern ImageConstant<be_f32> kShadowHalf;  // H

// A fresh slot's projection scale, light distance and polygon offset.
extern ImageConstant<be_f32> kSlotProjectionScale;
extern ImageConstant<be_f32> kSlotLightDistance;
extern ImageConstant<be_f32> kSlotPolygonOffsetFactor;
extern ImageConstant<be_f32> kSlotPolygonOffsetUnits;
extern ImageConstant<be_f32> kReceiverPlaneHeight;
// The smallest |n'.z| of a usable receiver plane, and the blur step's scale.
extern ImageConstant<be_f32> kReceiverPlaneEpsilon;
extern ImageConstant<be_f32> kSoftShadowBlurScale;  // K
// A slot wins the largest texture only with a view-space z above this.
extern ImageConstant<be_f32> kSlotChoiceStart;
// Added to the normalised light direction.
extern ImageConstant<std::array<be_f32, 4>> kLightDirectionAddend;

// 'SDCL': the projection's default half-size, its scale and the up vector's
// third component.
extern ImageConstant<be_f32> kSdclHalfSize;
extern ImageConstant<be_f32> kSdclScale;
extern ImageConstant<be_f32> kSdclUpZ;

using ShadowProgramText = core::ImageText<1536>;
// A: position through V72-75, the occluder and silhouette coordinates.
extern ImageConstant<ShadowProgramText> kPlaneVertexText;
// B: position and five tap coordinates.
extern ImageConstant<ShadowProgramText> kBlurVertexText;
// C: 1 where the occluder depth (unit 0) lies nearer than the receiver
// plane's depth c0 s + c1 t + c3 (P1) by more than a bias, times the
// silhouette (unit 1); else 0.
extern ImageConstant<ShadowProgramText> kPlaneFragmentText;
// D: the mean of the five taps.
extern ImageConstant<ShadowProgramText> kBlurFragmentText;

}  // namespace korvend::score
