#pragma once
// Data of the title image that the GL layer uses: the depth and colour
// constants of the frame cycle, the maths factors of the matrix calls, and
// the set-up shaders' vertex layout (their texts are with the programs').

#include "game/core/image_text.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "platform/d3d/vertex_declaration.h"

#include <array>

namespace korvend::render {

// Depth written by the start-up clear, and by the swap's resolve.
extern ImageConstant<be_f32> kStartupClearDepth;
extern ImageConstant<be_f32> kResolveClearDepth;
// A clear colour byte times this is the recorded clear's float channel.
extern ImageConstant<be_f32> kRecordedClearScale;
// A colour byte of glColor4ub times this is its float channel.
extern ImageConstant<be_f32> kByteToFloatColorScale;
// A colour channel times this, truncated, is its byte in a packed colour.
extern ImageConstant<be_f32> kColorScale;
extern ImageConstant<be_f32> kGlEpsilon;
// Degrees times this are radians.
extern ImageConstant<be_f32> kDegreesToRadians;

// The render state's defaults: Z and O are its zero and one (also the
// floor of the point parameters), M the largest point size, L the ambient
// and F the diffuse grey of the light model and materials, D the z of the
// default spot direction, C the default spot cut-off in degrees.
extern ImageConstant<be_f32> kGlStateZero;
extern ImageConstant<be_f32> kGlStateOne;
extern ImageConstant<be_f32> kGlDefaultMaxPointSize;
extern ImageConstant<be_f32> kGlDefaultAmbient;
extern ImageConstant<be_f32> kGlDefaultDiffuse;
extern ImageConstant<be_f32> kGlDefaultSpotDirectionZ;
extern ImageConstant<be_f32> kGlDefaultSpotCutoff;
// The bounds a depth range is clamped to.
extern ImageConstant<be_f32> kDepthRangeLowerBound;
extern ImageConstant<be_f32> kDepthRangeUpperBound;
// Lighting and fog: w of a directional light, empty fog scale and sign
// threshold of the fog range (K0); numerator of the fog scale (K1); the
// shortest fog range that gets a reciprocal; the spot cut-off's degrees to
// radians.
extern ImageConstant<be_f32> kLightingBase;
extern ImageConstant<be_f32> kFogScaleNumerator;
extern ImageConstant<be_f32> kFogRangeEpsilon;
extern ImageConstant<be_f32> kSpotCutoffDegreesToRadians;

// The set-up declaration: a position of three floats on stream 0.
extern ImageConstant<std::array<d3d::D3DVertexElementRecord, 2>> kSetupVertexElements;
// The owner tag the game heap keeps with a pixel buffer's storage.
extern ImageConstant<core::ImageText<16>> kPixelBufferOwnerTag;

}  // namespace korvend::render
