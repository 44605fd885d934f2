/*
 * Defines the GL layer's constants as big-endian image data: clear values, conversion factors,
 * state defaults, the set-up vertex layout and an owner tag. Equal values are kept as separate
 * objects, each with its own row in RenderGuestGlobals, so one can change without moving another.
 */
#include "game/render/image_constants_gl.h"

#include "platform/d3d/vertex_format.h"

#include <numbers>

namespace korvend::render {
namespace {

// Value-initialised first, so the fields not set here are zero.
d3d::D3DVertexElementRecord Element(uint16_t stream, uint32_t type, uint8_t usage) {
  d3d::D3DVertexElementRecord element{};
  element.stream = stream;
  element.type = type;
  element.usage = usage;
  return element;
}

}  // namespace

ImageConstant<be_f32> kStartupClearDepth{"kStartupClearDepth", be_f32{1.0f}};
ImageConstant<be_f32> kResolveClearDepth{"kResolveClearDepth", be_f32{0.0f}};
// Maps 0 to 255 onto 0 to 1: byte 51 gives about 0.2.
ImageConstant<be_f32> kRecordedClearScale{"kRecordedClearScale", be_f32{1.0f / 255.0f}};
ImageConstant<be_f32> kByteToFloatColorScale{"kByteToFloatColorScale", be_f32{1.0f / 255.0f}};
// The way back loses the fraction: 0.5 gives 127.5, which truncates to 127.
ImageConstant<be_f32> kColorScale{"kColorScale", be_f32{255.0f}};
ImageConstant<be_f32> kGlEpsilon{"kGlEpsilon", be_f32{1.0e-6f}};
ImageConstant<be_f32> kDegreesToRadians{"kDegreesToRadians", be_f32{std::numbers::pi_v<float> / 180.0f}};

ImageConstant<be_f32> kGlStateZero{"kGlStateZero", be_f32{0.0f}};
ImageConstant<be_f32> kGlStateOne{"kGlStateOne", be_f32{1.0f}};
ImageConstant<be_f32> kGlDefaultMaxPointSize{"kGlDefaultMaxPointSize", be_f32{256.0f}};
ImageConstant<be_f32> kGlDefaultAmbient{"kGlDefaultAmbient", be_f32{0.2f}};
ImageConstant<be_f32> kGlDefaultDiffuse{"kGlDefaultDiffuse", be_f32{0.8f}};
ImageConstant<be_f32> kGlDefaultSpotDirectionZ{"kGlDefaultSpotDirectionZ", be_f32{-1.0f}};
// In GL, 180 is the special value for a light that shines in all directions, without a cone.
ImageConstant<be_f32> kGlDefaultSpotCutoff{"kGlDefaultSpotCutoff", be_f32{180.0f}};
ImageConstant<be_f32> kDepthRangeLowerBound{"kDepthRangeLowerBound", be_f32{0.0f}};
ImageConstant<be_f32> kDepthRangeUpperBound{"kDepthRangeUpperBound", be_f32{1.0f}};
ImageConstant<be_f32> kLightingBase{"kLightingBase", be_f32{0.0f}};
ImageConstant<be_f32> kFogScaleNumerator{"kFogScaleNumerator", be_f32{1.0f}};
ImageConstant<be_f32> kFogRangeEpsilon{"kFogRangeEpsilon", be_f32{1.0e-6f}};
ImageConstant<be_f32> kSpotCutoffDegreesToRadians{"kSpotCutoffDegreesToRadians",
                                                  be_f32{std::numbers::pi_v<float> / 180.0f}};

// The second element is the end marker. It must stay last, because the declaration call receives
// only the address and no count.
ImageConstant<std::array<d3d::D3DVertexElementRecord, 2>> kSetupVertexElements{
    "kSetupVertexElements", {Element(0, d3d::kElementFloat3, d3d::kUsagePosition), Element(d3d::kElementEndStream, d3d::kElementUnused, 0)}};

// The tag has 13 characters, which leaves three of the 16 bytes over.
ImageConstant<core::ImageText<16>> kPixelBufferOwnerTag{"kPixelBufferOwnerTag",
                                                       core::MakeImageText<16>("GlPixelBuffer")};

}  // namespace korvend::render
