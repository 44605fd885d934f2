/*
 * Holds the HLSL sources that the effect kinds draw with and publishes each one as a named image
 * constant. One vertex program hands on six coordinate sets, and a fragment program reads the
 * leading ones it needs. Set n belongs to texture unit n, except for the focus's lookup row, which
 * is addressed by depth. A routine must therefore fill its stages in the order of the registers
 * declared here. The single parameter vectors of the trail, the glow tint and the four taps all
 * sit in c1, so their parameter lists use index 1.
 */
#include "game/screen_effects/effect_program_texts.h"

namespace korvend::screen_effects {
namespace {

using core::MakeImageText;

// The matrix takes four registers from c72 on and multiplies a column vector, so each register is
// one column. The six coordinate outputs are written whether or not the fragment program reads
// them. Each PixelIn below repeats a leading run of VertexOut in the same order, which keeps the
// two stages' signatures compatible; a new coordinate set belongs at the end of both structs.
constexpr EffectProgramText kVertex = MakeImageText<2048>(R"(column_major float4x4 modelViewProjection : register(c72);
struct VertexIn {
  float3 position : POSITION0;
  float2 texCoord0 : TEXCOORD0;
  float2 texCoord1 : TEXCOORD1;
  float2 texCoord2 : TEXCOORD2;
  float2 texCoord3 : TEXCOORD3;
  float2 texCoord4 : TEXCOORD4;
  float2 texCoord5 : TEXCOORD5;
};
struct VertexOut {
  float4 position : SV_Position;
  float2 texCoord0 : TEXCOORD0;
  float2 texCoord1 : TEXCOORD1;
  float2 texCoord2 : TEXCOORD2;
  float2 texCoord3 : TEXCOORD3;
  float2 texCoord4 : TEXCOORD4;
  float2 texCoord5 : TEXCOORD5;
};
VertexOut main(VertexIn input) {
  VertexOut output;
  output.position = mul(modelViewProjection, float4(input.position, 1.0));
  output.texCoord0 = input.texCoord0;
  output.texCoord1 = input.texCoord1;
  output.texCoord2 = input.texCoord2;
  output.texCoord3 = input.texCoord3;
  output.texCoord4 = input.texCoord4;
  output.texCoord5 = input.texCoord5;
  return output;
}
)");

// The row is sampled at v = 0.5, the middle of its height, so only the depth selects a value. An
// amount of 0 keeps the sharp colour and 1 gives the blurred one: with sharp 0.8, blurred 0.4 and
// amount 0.25 the result is 0.7. Alpha comes from the sharp image alone, so the blur does not
// spread it.
constexpr EffectProgramText kFocus = MakeImageText<2048>(R"(Texture2D blurA : register(t0);
SamplerState blurASampler : register(s0);
Texture2D blurB : register(t1);
SamplerState blurBSampler : register(s1);
Texture2D sceneDepth : register(t2);
SamplerState sceneDepthSampler : register(s2);
Texture2D lookupRow : register(t3);
SamplerState lookupRowSampler : register(s3);
Texture2D sharp : register(t4);
SamplerState sharpSampler : register(s4);
struct PixelIn {
  float4 position : SV_Position;
  float2 texCoord0 : TEXCOORD0;
  float2 texCoord1 : TEXCOORD1;
  float2 texCoord2 : TEXCOORD2;
  float2 texCoord3 : TEXCOORD3;
  float2 texCoord4 : TEXCOORD4;
};
float4 main(PixelIn input) : SV_Target {
  float4 source = sharp.Sample(sharpSampler, input.texCoord4);
  float4 blurred = 0.5 * (blurA.Sample(blurASampler, input.texCoord0) + blurB.Sample(blurBSampler, input.texCoord1));
  float depth = sceneDepth.Sample(sceneDepthSampler, input.texCoord2).r;
  float amount = lookupRow.Sample(lookupRowSampler, float2(depth, 0.5)).r;
  return float4(lerp(source.rgb, blurred.rgb, amount), source.a);
}
)");

constexpr EffectProgramText kTrail = MakeImageText<2048>(R"(float4 trail : register(c1);
Texture2D source : register(t0);
SamplerState sourceSampler : register(s0);
Texture2D history0 : register(t1);
SamplerState history0Sampler : register(s1);
Texture2D history1 : register(t2);
SamplerState history1Sampler : register(s2);
Texture2D history2 : register(t3);
SamplerState history2Sampler : register(s3);
Texture2D history3 : register(t4);
SamplerState history3Sampler : register(s4);
Texture2D pattern : register(t5);
SamplerState patternSampler : register(s5);
struct PixelIn {
  float4 position : SV_Position;
  float2 texCoord0 : TEXCOORD0;
  float2 texCoord1 : TEXCOORD1;
  float2 texCoord2 : TEXCOORD2;
  float2 texCoord3 : TEXCOORD3;
  float2 texCoord4 : TEXCOORD4;
  float2 texCoord5 : TEXCOORD5;
};
float4 main(PixelIn input) : SV_Target {
  float4 now = source.Sample(sourceSampler, input.texCoord0);
  float4 past = 0.25 * (history0.Sample(history0Sampler, input.texCoord1) +
                        history1.Sample(history1Sampler, input.texCoord2) +
                        history2.Sample(history2Sampler, input.texCoord3) +
                        history3.Sample(history3Sampler, input.texCoord4));
  float4 tile = pattern.Sample(patternSampler, input.texCoord5);
  float3 mixed = lerp(now.rgb, past.rgb, trail.y) * trail.x + tile.rgb * trail.z;
  return float4(mixed, now.a);
}
)");

// All four channels are multiplied, alpha included. DrawGlowComposite has already worked the
// intensity into the tint's rgb, so this program needs no separate factor for it.
constexpr EffectProgramText kGlowTint = MakeImageText<2048>(R"(float4 tint : register(c1);
Texture2D source : register(t0);
SamplerState sourceSampler : register(s0);
struct PixelIn {
  float4 position : SV_Position;
  float2 texCoord0 : TEXCOORD0;
};
float4 main(PixelIn input) : SV_Target {
  return source.Sample(sourceSampler, input.texCoord0) * tint;
}
)");

// Each tap weighs 1/8 and the carry 1/2: a tap mean of 0.4 with a carry of 0.8 gives 0.6. When
// passes are chained with the same carry, the share of the first source halves each time, to 1/4
// after two passes, while the carry's share grows to 3/4. More passes therefore pull the result
// towards the carry as well as widening it.
constexpr EffectProgramText kGlowBlur = MakeImageText<2048>(R"(Texture2D tap0 : register(t0);
SamplerState tap0Sampler : register(s0);
Texture2D tap1 : register(t1);
SamplerState tap1Sampler : register(s1);
Texture2D tap2 : register(t2);
SamplerState tap2Sampler : register(s2);
Texture2D tap3 : register(t3);
SamplerState tap3Sampler : register(s3);
Texture2D carry : register(t4);
SamplerState carrySampler : register(s4);
struct PixelIn {
  float4 position : SV_Position;
  float2 texCoord0 : TEXCOORD0;
  float2 texCoord1 : TEXCOORD1;
  float2 texCoord2 : TEXCOORD2;
  float2 texCoord3 : TEXCOORD3;
  float2 texCoord4 : TEXCOORD4;
};
float4 main(PixelIn input) : SV_Target {
  float4 taps = 0.25 * (tap0.Sample(tap0Sampler, input.texCoord0) + tap1.Sample(tap1Sampler, input.texCoord1) +
                        tap2.Sample(tap2Sampler, input.texCoord2) + tap3.Sample(tap3Sampler, input.texCoord3));
  return lerp(taps, carry.Sample(carrySampler, input.texCoord4), 0.5);
}
)");

// The program reads both images and adds them itself, so the sum does not depend on the blend
// state. It is clamped per channel, 0.7 + 0.5 giving 1, and the scene's alpha is kept, so the halo
// adds colour only.
constexpr EffectProgramText kGlowCombine = MakeImageText<2048>(R"(Texture2D source : register(t0);
SamplerState sourceSampler : register(s0);
Texture2D glow : register(t1);
SamplerState glowSampler : register(s1);
struct PixelIn {
  float4 position : SV_Position;
  float2 texCoord0 : TEXCOORD0;
  float2 texCoord1 : TEXCOORD1;
};
float4 main(PixelIn input) : SV_Target {
  float4 scene = source.Sample(sourceSampler, input.texCoord0);
  float4 halo = glow.Sample(glowSampler, input.texCoord1);
  return float4(saturate(scene.rgb + halo.rgb), scene.a);
}
)");

// Unlike the glow's blur there is no carry, so each tap has the full weight of 1/4. The colour
// scales alpha too: with the (1, 1, 1, 1/2) that BlurChainPair passes, rgb keeps the mean of the
// taps and the program puts out half their mean alpha.
constexpr EffectProgramText kFourTap = MakeImageText<2048>(R"(float4 colour : register(c1);
Texture2D tap0 : register(t0);
SamplerState tap0Sampler : register(s0);
Texture2D tap1 : register(t1);
SamplerState tap1Sampler : register(s1);
Texture2D tap2 : register(t2);
SamplerState tap2Sampler : register(s2);
Texture2D tap3 : register(t3);
SamplerState tap3Sampler : register(s3);
struct PixelIn {
  float4 position : SV_Position;
  float2 texCoord0 : TEXCOORD0;
  float2 texCoord1 : TEXCOORD1;
  float2 texCoord2 : TEXCOORD2;
  float2 texCoord3 : TEXCOORD3;
};
float4 main(PixelIn input) : SV_Target {
  float4 taps = 0.25 * (tap0.Sample(tap0Sampler, input.texCoord0) + tap1.Sample(tap1Sampler, input.texCoord1) +
                        tap2.Sample(tap2Sampler, input.texCoord2) + tap3.Sample(tap3Sampler, input.texCoord3));
  return taps * colour;
}
)");

// The saturation rows weigh the other channels by (1 - s) / 2: two thirds
// of the rows' product and a third of the colour give grey at s = 0 and the
// colour itself at s = 1.
constexpr EffectProgramText kColourMatrix = MakeImageText<2048>(R"(float4 levelGain : register(c0);
float4 levelOffset : register(c1);
float4 saturation0 : register(c2);
float4 saturation1 : register(c3);
float4 saturation2 : register(c4);
float4 tint0 : register(c5);
float4 tint1 : register(c6);
float4 tint2 : register(c7);
Texture2D source : register(t0);
SamplerState sourceSampler : register(s0);
struct PixelIn {
  float4 position : SV_Position;
  float2 texCoord0 : TEXCOORD0;
};
float4 main(PixelIn input) : SV_Target {
  float4 colour = source.Sample(sourceSampler, input.texCoord0);
  float3 level = saturate(2.0 * (colour.rgb * levelGain.rgb + levelOffset.rgb) - 1.0);
  float3 rows = float3(dot(saturation0.rgb, level), dot(saturation1.rgb, level), dot(saturation2.rgb, level));
  float3 mixed = (2.0 * rows + level) / 3.0;
  float3 tinted = float3(dot(tint0.rgb, mixed), dot(tint1.rgb, mixed), dot(tint2.rgb, mixed));
  return float4(saturate(tinted), colour.a);
}
)");

// The product covers alpha as well as colour, so a pattern texel of 0.5 turns a graded 0.8 into
// 0.4, and a texel of 1 leaves the image unchanged. The pattern is unit 0 and the graded image
// unit 1; the coordinates differ per set, so the two stages cannot be exchanged.
constexpr EffectProgramText kPattern = MakeImageText<2048>(R"(Texture2D pattern : register(t0);
SamplerState patternSampler : register(s0);
Texture2D graded : register(t1);
SamplerState gradedSampler : register(s1);
struct PixelIn {
  float4 position : SV_Position;
  float2 texCoord0 : TEXCOORD0;
  float2 texCoord1 : TEXCOORD1;
};
float4 main(PixelIn input) : SV_Target {
  return graded.Sample(gradedSampler, input.texCoord1) * pattern.Sample(patternSampler, input.texCoord0);
}
)");

}  // namespace

// The sources above are constexpr, so their text is complete before any of these objects is
// constructed. Each object is also declared in the header and listed in ScreenEffectsGuestGlobals;
// a new program text needs all three places.
ImageConstant<EffectProgramText> kEffectVertexText{"kEffectVertexText", kVertex};
ImageConstant<EffectProgramText> kFocusFragmentText{"kFocusFragmentText", kFocus};
ImageConstant<EffectProgramText> kTrailFragmentText{"kTrailFragmentText", kTrail};
ImageConstant<EffectProgramText> kGlowTintFragmentText{"kGlowTintFragmentText", kGlowTint};
ImageConstant<EffectProgramText> kGlowBlurFragmentText{"kGlowBlurFragmentText", kGlowBlur};
ImageConstant<EffectProgramText> kGlowCombineFragmentText{"kGlowCombineFragmentText", kGlowCombine};
ImageConstant<EffectProgramText> kFourTapFragmentText{"kFourTapFragmentText", kFourTap};
// This program takes eight vectors in c0 to c7, in the order in which BuildColorMatrixParams fills
// out0 to out7. Reordering either side alone would use gains as offsets or rows as tints.
ImageConstant<EffectProgramText> kColourMatrixFragmentText{"kColourMatrixFragmentText", kColourMatrix};
ImageConstant<EffectProgramText> kPatternFragmentText{"kPatternFragmentText", kPattern};

}  // namespace korvend::screen_effects
