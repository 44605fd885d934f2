#pragma once
// Data of the title image that the GL layer uses: the depth and colour
// constants of the frame cycle, the maths factors of the matrix calls, and
// the two set-up shaders with their entry-point name and vertex layout.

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

// The set-up shaders: a vertex shader that passes the position through and a
// pixel shader that writes one constant colour.
extern ImageConstant<core::ImageText<128>> kSetupVertexShaderText;
extern ImageConstant<core::ImageText<96>> kSetupPixelShaderText;
extern ImageConstant<core::ImageText<8>> kSetupShaderEntryPoint;
// The set-up declaration: a position of three floats on stream 0.
extern ImageConstant<std::array<d3d::D3DVertexElementRecord, 2>> kSetupVertexElements;
// The owner tag the game heap keeps with a pixel buffer's storage.
extern ImageConstant<core::ImageText<16>> kPixelBufferOwnerTag;

}  // namespace korvend::render
