/*
 * Holds shader source as raw strings, one vertex and one fragment text for each count of texture
 * units from 0 to 4, and turns them into fixed-size image constants. A lookup goes from an index
 * through the address table to one of those constants, so the array and the table must keep the
 * same order. The two texts of a pair meet through their semantics (COLOR0, TEXCOORDn, FOG), and
 * both rely on fixed register numbers that the constant uploads must match.
 */
#include "game/render/image_constants_programs.h"

namespace korvend::render {
namespace {

using core::MakeImageText;

// Vertex program for k texture units: clip position from the product at
// c72, colour passed on, coordinate u through the two texture-matrix rows at
// c100 + 2u and c101 + 2u, and the fog factor from the eye distance (c76)
// and the fog parameters (density, start, end, scale) at c114.
constexpr char kVertexText0[] = R"(column_major float4x4 modelViewProjection : register(c72);
column_major float4x4 modelView : register(c76);
float4 fog : register(c114);
struct VertexIn {
  float3 position : POSITION0;
  float4 color : COLOR0;
};
struct VertexOut {
  float4 position : SV_Position;
  float4 color : COLOR0;
  float fog : FOG;
};
VertexOut main(VertexIn input) {
  VertexOut output;
  float4 position = float4(input.position, 1.0);
  output.position = mul(modelViewProjection, position);
  output.color = input.color;
  float eyeDistance = abs(mul(modelView, position).z);
  output.fog = saturate((fog.z - eyeDistance) * fog.w);
  return output;
}
)";

// The coordinate is widened to (s, t, 0, 1), so a row's x and y scale or turn it, its z has no
// effect and its w shifts it: row S (2, 0, 0, 0.5) turns s = 0.25 into 1.0. No divide follows, as
// only two rows are used.
constexpr char kVertexText1[] = R"(column_major float4x4 modelViewProjection : register(c72);
column_major float4x4 modelView : register(c76);
float4 textureRowS0 : register(c100);
float4 textureRowT0 : register(c101);
float4 fog : register(c114);
struct VertexIn {
  float3 position : POSITION0;
  float4 color : COLOR0;
  float2 texCoord0 : TEXCOORD0;
};
struct VertexOut {
  float4 position : SV_Position;
  float4 color : COLOR0;
  float2 texCoord0 : TEXCOORD0;
  float fog : FOG;
};
float2 TransformTexCoord(float2 st, float4 rowS, float4 rowT) {
  float4 coord = float4(st, 0.0, 1.0);
  return float2(dot(rowS, coord), dot(rowT, coord));
}
VertexOut main(VertexIn input) {
  VertexOut output;
  float4 position = float4(input.position, 1.0);
  output.position = mul(modelViewProjection, position);
  output.color = input.color;
  output.texCoord0 = TransformTexCoord(input.texCoord0, textureRowS0, textureRowT0);
  float eyeDistance = abs(mul(modelView, position).z);
  output.fog = saturate((fog.z - eyeDistance) * fog.w);
  return output;
}
)";

// Fog falls linearly from 1 (clear) to 0 with depth along the view axis, and saturate holds it in
// that range. With end = 100 and scale = 0.02, a depth of 50 gives (100 - 50) x 0.02 = 1, 75 gives
// 0.5 and 120 gives -0.4, held at 0. The density and start components are not read here.
constexpr char kVertexText2[] = R"(column_major float4x4 modelViewProjection : register(c72);
column_major float4x4 modelView : register(c76);
float4 textureRowS0 : register(c100);
float4 textureRowT0 : register(c101);
float4 textureRowS1 : register(c102);
float4 textureRowT1 : register(c103);
float4 fog : register(c114);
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
float2 TransformTexCoord(float2 st, float4 rowS, float4 rowT) {
  float4 coord = float4(st, 0.0, 1.0);
  return float2(dot(rowS, coord), dot(rowT, coord));
}
VertexOut main(VertexIn input) {
  VertexOut output;
  float4 position = float4(input.position, 1.0);
  output.position = mul(modelViewProjection, position);
  output.color = input.color;
  output.texCoord0 = TransformTexCoord(input.texCoord0, textureRowS0, textureRowT0);
  output.texCoord1 = TransformTexCoord(input.texCoord1, textureRowS1, textureRowT1);
  float eyeDistance = abs(mul(modelView, position).z);
  output.fog = saturate((fog.z - eyeDistance) * fog.w);
  return output;
}
)";

// An added unit needs a row pair, a TEXCOORDn input, a TEXCOORDn output and a TransformTexCoord
// call; for unit 2 the rows are c104 and c105. The abs() makes the fog depth the same whether the
// view looks along positive or negative z.
constexpr char kVertexText3[] = R"(column_major float4x4 modelViewProjection : register(c72);
column_major float4x4 modelView : register(c76);
float4 textureRowS0 : register(c100);
float4 textureRowT0 : register(c101);
float4 textureRowS1 : register(c102);
float4 textureRowT1 : register(c103);
float4 textureRowS2 : register(c104);
float4 textureRowT2 : register(c105);
float4 fog : register(c114);
struct VertexIn {
  float3 position : POSITION0;
  float4 color : COLOR0;
  float2 texCoord0 : TEXCOORD0;
  float2 texCoord1 : TEXCOORD1;
  float2 texCoord2 : TEXCOORD2;
};
struct VertexOut {
  float4 position : SV_Position;
  float4 color : COLOR0;
  float2 texCoord0 : TEXCOORD0;
  float2 texCoord1 : TEXCOORD1;
  float2 texCoord2 : TEXCOORD2;
  float fog : FOG;
};
float2 TransformTexCoord(float2 st, float4 rowS, float4 rowT) {
  float4 coord = float4(st, 0.0, 1.0);
  return float2(dot(rowS, coord), dot(rowT, coord));
}
VertexOut main(VertexIn input) {
  VertexOut output;
  float4 position = float4(input.position, 1.0);
  output.position = mul(modelViewProjection, position);
  output.color = input.color;
  output.texCoord0 = TransformTexCoord(input.texCoord0, textureRowS0, textureRowT0);
  output.texCoord1 = TransformTexCoord(input.texCoord1, textureRowS1, textureRowT1);
  output.texCoord2 = TransformTexCoord(input.texCoord2, textureRowS2, textureRowT2);
  float eyeDistance = abs(mul(modelView, position).z);
  output.fog = saturate((fog.z - eyeDistance) * fog.w);
  return output;
}
)";

// The four row pairs fill c100 to c107, which leaves c108 to c113 unused by these texts before the
// fog register at c114. Of the ten texts this is the longest, so it is the first to reach the size
// limit of BuiltinProgramText when code is added to all of them.
constexpr char kVertexText4[] = R"(column_major float4x4 modelViewProjection : register(c72);
column_major float4x4 modelView : register(c76);
float4 textureRowS0 : register(c100);
float4 textureRowT0 : register(c101);
float4 textureRowS1 : register(c102);
float4 textureRowT1 : register(c103);
float4 textureRowS2 : register(c104);
float4 textureRowT2 : register(c105);
float4 textureRowS3 : register(c106);
float4 textureRowT3 : register(c107);
float4 fog : register(c114);
struct VertexIn {
  float3 position : POSITION0;
  float4 color : COLOR0;
  float2 texCoord0 : TEXCOORD0;
  float2 texCoord1 : TEXCOORD1;
  float2 texCoord2 : TEXCOORD2;
  float2 texCoord3 : TEXCOORD3;
};
struct VertexOut {
  float4 position : SV_Position;
  float4 color : COLOR0;
  float2 texCoord0 : TEXCOORD0;
  float2 texCoord1 : TEXCOORD1;
  float2 texCoord2 : TEXCOORD2;
  float2 texCoord3 : TEXCOORD3;
  float fog : FOG;
};
float2 TransformTexCoord(float2 st, float4 rowS, float4 rowT) {
  float4 coord = float4(st, 0.0, 1.0);
  return float2(dot(rowS, coord), dot(rowT, coord));
}
VertexOut main(VertexIn input) {
  VertexOut output;
  float4 position = float4(input.position, 1.0);
  output.position = mul(modelViewProjection, position);
  output.color = input.color;
  output.texCoord0 = TransformTexCoord(input.texCoord0, textureRowS0, textureRowT0);
  output.texCoord1 = TransformTexCoord(input.texCoord1, textureRowS1, textureRowT1);
  output.texCoord2 = TransformTexCoord(input.texCoord2, textureRowS2, textureRowT2);
  output.texCoord3 = TransformTexCoord(input.texCoord3, textureRowS3, textureRowT3);
  float eyeDistance = abs(mul(modelView, position).z);
  output.fog = saturate((fog.z - eyeDistance) * fog.w);
  return output;
}
)";

// Fragment program for k texture units: the colour modulated by each unit's
// sample, then moved towards the fog colour (fragment parameter 9) by
// (1 - fog factor) x its w. Alpha test stays device state.
constexpr char kFragmentText0[] = R"(float4 fogColor : register(c9);
float4 main(float4 color : COLOR0, float fog : FOG) : SV_Target {
  float4 result = color;
  result.rgb = lerp(result.rgb, fogColor.rgb, (1.0 - fog) * fogColor.w);
  return result;
}
)";

// The sample is multiplied in before the fog is mixed, so the texture does not tint the fog
// colour. A colour channel of 0.5 and a sample of 0.5 give 0.25; with a fog factor of 0.75 and a
// weight of 1, going a quarter of the way to a fog channel of 1 makes that 0.4375.
constexpr char kFragmentText1[] = R"(float4 fogColor : register(c9);
Texture2D texture0 : register(t0);
SamplerState sampler0 : register(s0);
float4 main(float4 color : COLOR0, float2 texCoord0 : TEXCOORD0, float fog : FOG) : SV_Target {
  float4 result = color;
  result *= texture0.Sample(sampler0, texCoord0);
  result.rgb = lerp(result.rgb, fogColor.rgb, (1.0 - fog) * fogColor.w);
  return result;
}
)";

// Alpha is the product of the vertex alpha and both sample alphas, for instance 1 x 0.5 x 0.5 =
// 0.25. The fog touches rgb alone, so an alpha test on the result does not change with distance.
constexpr char kFragmentText2[] = R"(float4 fogColor : register(c9);
Texture2D texture0 : register(t0);
SamplerState sampler0 : register(s0);
Texture2D texture1 : register(t1);
SamplerState sampler1 : register(s1);
float4 main(float4 color : COLOR0, float2 texCoord0 : TEXCOORD0, float2 texCoord1 : TEXCOORD1,
            float fog : FOG) : SV_Target {
  float4 result = color;
  result *= texture0.Sample(sampler0, texCoord0);
  result *= texture1.Sample(sampler1, texCoord1);
  result.rgb = lerp(result.rgb, fogColor.rgb, (1.0 - fog) * fogColor.w);
  return result;
}
)";

// Unit n reads its texture from tn, its sampler from sn and its coordinate from TEXCOORDn, so the
// three numbers must move together. A white, opaque texel leaves the product as it was.
constexpr char kFragmentText3[] = R"(float4 fogColor : register(c9);
Texture2D texture0 : register(t0);
SamplerState sampler0 : register(s0);
Texture2D texture1 : register(t1);
SamplerState sampler1 : register(s1);
Texture2D texture2 : register(t2);
SamplerState sampler2 : register(s2);
float4 main(float4 color : COLOR0, float2 texCoord0 : TEXCOORD0, float2 texCoord1 : TEXCOORD1,
            float2 texCoord2 : TEXCOORD2, float fog : FOG) : SV_Target {
  float4 result = color;
  result *= texture0.Sample(sampler0, texCoord0);
  result *= texture1.Sample(sampler1, texCoord1);
  result *= texture2.Sample(sampler2, texCoord2);
  result.rgb = lerp(result.rgb, fogColor.rgb, (1.0 - fog) * fogColor.w);
  return result;
}
)";

// The inputs must keep the semantics that kVertexText4 writes, so a change to VertexOut there has
// to be made here too.
constexpr char kFragmentText4[] = R"(float4 fogColor : register(c9);
Texture2D texture0 : register(t0);
SamplerState sampler0 : register(s0);
Texture2D texture1 : register(t1);
SamplerState sampler1 : register(s1);
Texture2D texture2 : register(t2);
SamplerState sampler2 : register(s2);
Texture2D texture3 : register(t3);
SamplerState sampler3 : register(s3);
float4 main(float4 color : COLOR0, float2 texCoord0 : TEXCOORD0, float2 texCoord1 : TEXCOORD1,
            float2 texCoord2 : TEXCOORD2, float2 texCoord3 : TEXCOORD3, float fog : FOG) : SV_Target {
  float4 result = color;
  result *= texture0.Sample(sampler0, texCoord0);
  result *= texture1.Sample(sampler1, texCoord1);
  result *= texture2.Sample(sampler2, texCoord2);
  result *= texture3.Sample(sampler3, texCoord3);
  result.rgb = lerp(result.rgb, fogColor.rgb, (1.0 - fog) * fogColor.w);
  return result;
}
)";

// Read from the header's alias rather than written again, so a new size there reaches each of the
// ten MakeImageText calls below.
constexpr size_t kTextSize = std::tuple_size_v<BuiltinProgramText>;

}  // namespace

// The name has to equal the function name in the texts above; renaming main in one of them alone
// would leave that text without this entry point.
ImageConstant<core::ImageText<8>> kShaderEntryPoint{"kShaderEntryPoint", MakeImageText<8>("main")};
// With a fog weight of 0 the mix amount (1 - fog) x 0 is 0 at each distance, so the fragment texts
// return the textured colour unchanged.
ImageConstant<be_f32> kInitialProgramParameter{"kInitialProgramParameter", be_f32{0.0f}};

// The digit in a name is the number of texture units, not the position: kBuiltinVertexProgramText3
// stands at index 2 x 3 = 6 and its fragment partner at 7. Swapping two rows would hand out a
// vertex text where a fragment text is expected.
ImageConstant<BuiltinProgramText> kBuiltinProgramText[kBuiltinProgramTextCount] = {
    {"kBuiltinVertexProgramText0", MakeImageText<kTextSize>(kVertexText0)},
    {"kBuiltinFragmentProgramText0", MakeImageText<kTextSize>(kFragmentText0)},
    {"kBuiltinVertexProgramText1", MakeImageText<kTextSize>(kVertexText1)},
    {"kBuiltinFragmentProgramText1", MakeImageText<kTextSize>(kFragmentText1)},
    {"kBuiltinVertexProgramText2", MakeImageText<kTextSize>(kVertexText2)},
    {"kBuiltinFragmentProgramText2", MakeImageText<kTextSize>(kFragmentText2)},
    {"kBuiltinVertexProgramText3", MakeImageText<kTextSize>(kVertexText3)},
    {"kBuiltinFragmentProgramText3", MakeImageText<kTextSize>(kFragmentText3)},
    {"kBuiltinVertexProgramText4", MakeImageText<kTextSize>(kVertexText4)},
    {"kBuiltinFragmentProgramText4", MakeImageText<kTextSize>(kFragmentText4)},
};

// Lists the elements by hand in array order, so entry i leads to kBuiltinProgramText[i]. A longer
// set needs its new pointers here as well as a larger count.
core::ImageAddressTable<kBuiltinProgramTextCount> kBuiltinProgramTexts{
    "kBuiltinProgramTexts",
    {&kBuiltinProgramText[0], &kBuiltinProgramText[1], &kBuiltinProgramText[2], &kBuiltinProgramText[3],
     &kBuiltinProgramText[4], &kBuiltinProgramText[5], &kBuiltinProgramText[6], &kBuiltinProgramText[7],
     &kBuiltinProgramText[8], &kBuiltinProgramText[9]}};

uint32_t BuiltinProgramTextAddress(uint32_t index) {
  // The index is unsigned, so this one test also turns away a negative number converted by the
  // caller: -1 arrives as 4294967295.
  if (index >= kBuiltinProgramTextCount) return 0;
  return (*kBuiltinProgramTexts)[index];
}

// Set-up shaders: a position of three floats (the set-up declaration) passed
// through, and one constant colour.
ImageConstant<core::ImageText<160>> kSetupVertexShaderText{
    "kSetupVertexShaderText", MakeImageText<160>("float4 main(float3 position : POSITION0) : SV_Position {\n"
                                                 "  return float4(position, 1.0);\n"
                                                 "}\n")};
// Takes no interpolated input, so nothing from the vertex shader but the position matters; alpha
// comes from c0 along with the colour.
ImageConstant<core::ImageText<128>> kSetupPixelShaderText{"kSetupPixelShaderText",
                                                          MakeImageText<128>("float4 color : register(c0);\n"
                                                                             "float4 main() : SV_Target {\n"
                                                                             "  return color;\n"
                                                                             "}\n")};

}  // namespace korvend::render
