/*
 * Holds the shadow code's numeric settings and the HLSL text of its two drawing passes. The plane
 * pair of programs writes a shade where an occluder lies in front of the receiver plane and inside
 * the silhouette; the blur pair averages five samples into a softer result. Each vertex program's
 * outputs match its fragment program's inputs by semantic, so the two have to be edited together.
 * The texts are first built as constants in the unnamed namespace and then published as
 * ImageConstants.
 */
#include "game/score/image_constants_shadows.h"

namespace korvend::score {
namespace {

using core::MakeImageText;

// A column-major 4x4 matrix at c72 takes c72 to c75, one column per register, and multiplies the
// position as a column vector. The added w of 1 lets the matrix's translation apply. Both
// coordinate pairs pass through unchanged, the first for the occluder depth and the second for the
// silhouette.
constexpr ShadowProgramText kPlaneVertex = MakeImageText<1536>(R"(column_major float4x4 modelViewProjection : register(c72);
struct VertexIn {
  float3 position : POSITION0;
  float2 texCoord0 : TEXCOORD0;
  float2 texCoord1 : TEXCOORD1;
};
struct VertexOut {
  float4 position : SV_Position;
  float2 texCoord0 : TEXCOORD0;
  float2 texCoord1 : TEXCOORD1;
};
VertexOut main(VertexIn input) {
  VertexOut output;
  output.position = mul(modelViewProjection, float4(input.position, 1.0));
  output.texCoord0 = input.texCoord0;
  output.texCoord1 = input.texCoord1;
  return output;
}
)");

// The five tap coordinates arrive as vertex data and are only passed on, so the spread of the blur
// is decided by whoever fills the vertices, not by this program.
constexpr ShadowProgramText kBlurVertex = MakeImageText<1536>(R"(column_major float4x4 modelViewProjection : register(c72);
struct VertexIn {
  float3 position : POSITION0;
  float2 texCoord0 : TEXCOORD0;
  float2 texCoord1 : TEXCOORD1;
  float2 texCoord2 : TEXCOORD2;
  float2 texCoord3 : TEXCOORD3;
  float2 texCoord4 : TEXCOORD4;
};
struct VertexOut {
  float4 position : SV_Position;
  float2 texCoord0 : TEXCOORD0;
  float2 texCoord1 : TEXCOORD1;
  float2 texCoord2 : TEXCOORD2;
  float2 texCoord3 : TEXCOORD3;
  float2 texCoord4 : TEXCOORD4;
};
VertexOut main(VertexIn input) {
  VertexOut output;
  output.position = mul(modelViewProjection, float4(input.position, 1.0));
  output.texCoord0 = input.texCoord0;
  output.texCoord1 = input.texCoord1;
  output.texCoord2 = input.texCoord2;
  output.texCoord3 = input.texCoord3;
  output.texCoord4 = input.texCoord4;
  return output;
}
)");

// The silhouette is white where no caster was drawn, so its coverage is
// 1 - the sample.
constexpr ShadowProgramText kPlaneFragment = MakeImageText<1536>(R"(float4 plane : register(c1);
Texture2D occluderDepth : register(t0);
SamplerState occluderDepthSampler : register(s0);
Texture2D silhouette : register(t1);
SamplerState silhouetteSampler : register(s1);
struct PixelIn {
  float4 position : SV_Position;
  float2 texCoord0 : TEXCOORD0;
  float2 texCoord1 : TEXCOORD1;
};
float4 main(PixelIn input) : SV_Target {
  float depth = occluderDepth.Sample(occluderDepthSampler, input.texCoord0).r;
  float planeDepth = plane.x * input.texCoord0.x + plane.y * input.texCoord0.y + plane.w;
  float below = depth < planeDepth - 0.002 ? 1.0 : 0.0;
  float coverage = 1.0 - silhouette.Sample(silhouetteSampler, input.texCoord1).r;
  float shade = below * coverage;
  return float4(shade, shade, shade, 1.0);
}
)");

// Every tap has its own texture unit and sampler, so blurring one picture needs it bound to all
// five units. The equal weights of 0.2 add up to 1, which keeps an even area's value; one white
// tap among four black ones gives 0.2.
constexpr ShadowProgramText kBlurFragment = MakeImageText<1536>(R"(Texture2D tap0 : register(t0);
SamplerState tap0Sampler : register(s0);
Texture2D tap1 : register(t1);
SamplerState tap1Sampler : register(s1);
Texture2D tap2 : register(t2);
SamplerState tap2Sampler : register(s2);
Texture2D tap3 : register(t3);
SamplerState tap3Sampler : register(s3);
Texture2D tap4 : register(t4);
SamplerState tap4Sampler : register(s4);
struct PixelIn {
  float4 position : SV_Position;
  float2 texCoord0 : TEXCOORD0;
  float2 texCoord1 : TEXCOORD1;
  float2 texCoord2 : TEXCOORD2;
  float2 texCoord3 : TEXCOORD3;
  float2 texCoord4 : TEXCOORD4;
};
float4 main(PixelIn input) : SV_Target {
  float4 sum = tap0.Sample(tap0Sampler, input.texCoord0) + tap1.Sample(tap1Sampler, input.texCoord1) +
               tap2.Sample(tap2Sampler, input.texCoord2) + tap3.Sample(tap3Sampler, input.texCoord3) +
               tap4.Sample(tap4Sampler, input.texCoord4);
  return 0.2 * sum;
}
)");

}  // namespace

ImageConstant<be_f32> kShadowUnit{"kShadowUnit", be_f32{1.0f}};
ImageConstant<be_f32> kShadowZero{"kShadowZero", be_f32{0.0f}};
ImageConstant<be_f32> kShadowHalf{"kShadowHalf", be_f32{0.5f}};

ImageConstant<be_f32> kSlotProjectionScale{"kSlotProjectionScale", be_f32{40.0f}};
ImageConstant<be_f32> kSlotLightDistance{"kSlotLightDistance", be_f32{200.0f}};
// In the usual polygon offset the factor grows with the surface's depth slope and the units add a
// constant step. Together they keep a surface from shadowing itself through depth rounding.
ImageConstant<be_f32> kSlotPolygonOffsetFactor{"kSlotPolygonOffsetFactor", be_f32{2.0f}};
ImageConstant<be_f32> kSlotPolygonOffsetUnits{"kSlotPolygonOffsetUnits", be_f32{4.0f}};
ImageConstant<be_f32> kReceiverPlaneHeight{"kReceiverPlaneHeight", be_f32{0.0f}};
// Solving a plane for its depth divides by its z component, so a plane seen almost edge-on would
// give huge coefficients.
ImageConstant<be_f32> kReceiverPlaneEpsilon{"kReceiverPlaneEpsilon", be_f32{1.0e-4f}};
ImageConstant<be_f32> kSoftShadowBlurScale{"kSoftShadowBlurScale", be_f32{1.0f / 128.0f}};
// Starts the search for the largest z below any ordinary value, so negative ones can win too. A
// start of 0 would turn all of those away.
ImageConstant<be_f32> kSlotChoiceStart{"kSlotChoiceStart", be_f32{-1.0e30f}};
// All zero, so the direction stays as it is. As the sum comes after the normalising, other values
// would in general leave a vector that is not of unit length.
ImageConstant<std::array<be_f32, 4>> kLightDirectionAddend{
    "kLightDirectionAddend", std::array<be_f32, 4>{be_f32{0.0f}, be_f32{0.0f}, be_f32{0.0f}, be_f32{0.0f}}};

ImageConstant<be_f32> kSdclHalfSize{"kSdclHalfSize", be_f32{256.0f}};
ImageConstant<be_f32> kSdclScale{"kSdclScale", be_f32{0.5f}};
ImageConstant<be_f32> kSdclUpZ{"kSdclUpZ", be_f32{1.0f}};

// All four texts share one fixed size of 1536 characters, so a program that outgrows it needs
// ShadowProgramText enlarged.
ImageConstant<ShadowProgramText> kPlaneVertexText{"kPlaneVertexText", kPlaneVertex};
ImageConstant<ShadowProgramText> kBlurVertexText{"kBlurVertexText", kBlurVertex};
ImageConstant<ShadowProgramText> kPlaneFragmentText{"kPlaneFragmentText", kPlaneFragment};
ImageConstant<ShadowProgramText> kBlurFragmentText{"kBlurFragmentText", kBlurFragment};

}  // namespace korvend::score
