/*
 * Holds the HLSL source of the sprite batch's shaders, along with the small constants its draws
 * and vertex writers use. Five distinct literals fill eight fixed-size text slots, and a table
 * then lists the addresses of those slots in the same order. Within a pair the vertex stage hands
 * colour, coordinates and fog to the fragment stage by semantic name, so a change to a vertex
 * output must be matched in the fragment input it feeds. The plain fragment text serves three
 * pairs, so an edit there reaches all of them.
 */
#include "game/effects/image_constants_effects_batch.h"

namespace korvend::effects {
namespace {

using core::MakeImageText;
// Taken from the slot type itself, so resizing BatchProgramText in the header resizes every text
// built below with it.
constexpr size_t kTextSize = sizeof(BatchProgramText);

// The batch's vertices are in view space and the draw loads the identity
// modelview, so c72 is the projection alone. Coordinates pass unchanged.
constexpr char kPlainVertexText[] = R"(column_major float4x4 modelViewProjection : register(c72);
struct VertexIn {
  float3 position : POSITION0;
  float4 color : COLOR0;
  float2 texCoord0 : TEXCOORD0;
  float2 texCoord1 : TEXCOORD1;
};
struct VertexOut {
  float4 position : SV_Position;
  float4 color : COLOR0;
  float2 texCoord0 : TEXCOORD0;
  float2 texCoord1 : TEXCOORD1;
  float fog : FOG;
};
VertexOut main(VertexIn input) {
  VertexOut output;
  output.position = mul(modelViewProjection, float4(input.position, 1.0));
  output.color = input.color;
  output.texCoord0 = input.texCoord0;
  output.texCoord1 = input.texCoord1;
  output.fog = 1.0;
  return output;
}
)";

constexpr char kPlainFragmentText[] = R"(Texture2D texture0 : register(t0);
SamplerState sampler0 : register(s0);
Texture2D texture1 : register(t1);
SamplerState sampler1 : register(s1);
float4 main(float4 color : COLOR0, float2 texCoord0 : TEXCOORD0, float2 texCoord1 : TEXCOORD1,
            float fog : FOG) : SV_Target {
  return color * texture0.Sample(sampler0, texCoord0) * texture1.Sample(sampler1, texCoord1);
}
)";

// c0 is the light direction in view space: the face is lit by its normal,
// the edge along attribute 6 (the quad's width axis) darkens as it turns
// towards the light.
constexpr char kLitVertexText[] = R"(float4 lightDirection : register(c0);
column_major float4x4 modelViewProjection : register(c72);
struct VertexIn {
  float3 position : POSITION0;
  float4 color : COLOR0;
  float2 texCoord0 : TEXCOORD0;
  float2 texCoord1 : TEXCOORD1;
  float3 normal : NORMAL0;
  float3 across : TANGENT0;
};
struct VertexOut {
  float4 position : SV_Position;
  float4 color : COLOR0;
  float2 texCoord0 : TEXCOORD0;
  float2 texCoord1 : TEXCOORD1;
  float fog : FOG;
};
VertexOut main(VertexIn input) {
  VertexOut output;
  output.position = mul(modelViewProjection, float4(input.position, 1.0));
  float facing = 0.5 + 0.5 * abs(dot(input.normal, lightDirection.xyz));
  float edge = 1.0 - 0.5 * abs(dot(input.across, lightDirection.xyz));
  output.color = float4(input.color.rgb * saturate(facing * edge), input.color.a);
  output.texCoord0 = input.texCoord0;
  output.texCoord1 = input.texCoord1;
  output.fog = 1.0;
  return output;
}
)";

// Unit 2 holds the captured screen, read with the coordinates of stream 1.
constexpr char kCaptureVertexText[] = R"(column_major float4x4 modelViewProjection : register(c72);
struct VertexIn {
  float3 position : POSITION0;
  float4 color : COLOR0;
  float2 texCoord0 : TEXCOORD0;
  float2 texCoord2 : TEXCOORD2;
};
struct VertexOut {
  float4 position : SV_Position;
  float4 color : COLOR0;
  float2 texCoord0 : TEXCOORD0;
  float2 texCoord2 : TEXCOORD2;
  float fog : FOG;
};
VertexOut main(VertexIn input) {
  VertexOut output;
  output.position = mul(modelViewProjection, float4(input.position, 1.0));
  output.color = input.color;
  output.texCoord0 = input.texCoord0;
  output.texCoord2 = input.texCoord2;
  output.fog = 1.0;
  return output;
}
)";

// The screen scales rgb only, so the capture's own alpha cannot alter the sprite's opacity. With
// colour 0.5, texel 0.8 and screen 0.5 in every channel, rgb becomes 0.2 while alpha stays 0.4.
constexpr char kCaptureFragmentText[] = R"(Texture2D texture0 : register(t0);
SamplerState sampler0 : register(s0);
Texture2D screen : register(t2);
SamplerState screenSampler : register(s2);
float4 main(float4 color : COLOR0, float2 texCoord0 : TEXCOORD0, float2 texCoord2 : TEXCOORD2,
            float fog : FOG) : SV_Target {
  float4 result = color * texture0.Sample(sampler0, texCoord0);
  result.rgb *= screen.Sample(screenSampler, texCoord2).rgb;
  return result;
}
)";

}  // namespace

// Pair k takes elements k and k + 4, so pair 2 is elements 2 and 6. The numbers in the fragment
// names restart at 0: element 4 is kBatchFragmentProgramText0. Repeated sources still get a slot
// and a name of their own, which lets pair 3 change without touching pair 0.
ImageConstant<BatchProgramText> kBatchProgramText[kBatchProgramTextCount] = {
    {"kBatchVertexProgramText0", MakeImageText<kTextSize>(kPlainVertexText)},
    {"kBatchVertexProgramText1", MakeImageText<kTextSize>(kLitVertexText)},
    {"kBatchVertexProgramText2", MakeImageText<kTextSize>(kCaptureVertexText)},
    {"kBatchVertexProgramText3", MakeImageText<kTextSize>(kPlainVertexText)},
    {"kBatchFragmentProgramText0", MakeImageText<kTextSize>(kPlainFragmentText)},
    {"kBatchFragmentProgramText1", MakeImageText<kTextSize>(kPlainFragmentText)},
    {"kBatchFragmentProgramText2", MakeImageText<kTextSize>(kCaptureFragmentText)},
    {"kBatchFragmentProgramText3", MakeImageText<kTextSize>(kPlainFragmentText)},
};

// Entry i must point at text i, since the pairing rests on position alone. Reordering the texts or
// this list shifts which shaders meet.
core::ImageAddressTable<kBatchProgramTextCount> kBatchProgramTexts{
    "kBatchProgramTexts",
    {&kBatchProgramText[0], &kBatchProgramText[1], &kBatchProgramText[2], &kBatchProgramText[3],
     &kBatchProgramText[4], &kBatchProgramText[5], &kBatchProgramText[6], &kBatchProgramText[7]}};

ImageConstant<be_f32> kBatchAlphaReference{"kBatchAlphaReference", be_f32{0.0f}};
// 37 characters with the newline, 38 with a terminator, which leaves 10 of the 48 bytes for a
// longer wording.
ImageConstant<core::ImageText<48>> kBatchOverflowMessage{"kBatchOverflowMessage",
                                                         MakeImageText<48>("sprite batch: vertex buffer overflow\n")};
// 11 characters and a terminator take 12 of the 16 bytes.
ImageConstant<core::ImageText<16>> kSpriteBatchAllocTag{"kSpriteBatchAllocTag", MakeImageText<16>("SpriteBatch")};
// All zero, so the addition leaves a normalised vector as it was; other values would shift every
// such vector and generally spoil its unit length.
ImageConstant<std::array<be_f32, 4>> kNormaliseAddend{"kNormaliseAddend", {}};
// High and low lie one unit apart and symmetric about zero, so a corner scaled by a size of 8 runs
// from -4 to 4: the quad stays centred and gets its full size. Changing just one of the two would
// move the centre as well as the size.
ImageConstant<be_f32> K_cornerHigh{"K_cornerHigh", be_f32{0.5f}};
ImageConstant<be_f32> K_cornerLow{"K_cornerLow", be_f32{-0.5f}};
// Halves what it multiplies: a full size of 6 becomes 3, the reach to either side of a centre.
ImageConstant<be_f32> K_extentFactor{"K_extentFactor", be_f32{0.5f}};

}  // namespace korvend::effects
