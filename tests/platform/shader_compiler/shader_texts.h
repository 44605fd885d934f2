#pragma once
// Small shader texts in the renderer's style: constants by register, a
// sampler by register, DirectX 9 semantics.

namespace korvend::test {

constexpr char kEntryPoint[] = "ShaderMain";

constexpr char kVertexText[] = R"(
float4x4 worldViewProj : register(c72);
float4 tint : register(c108);
struct VsIn { float4 position : POSITION; float4 color : COLOR0; float2 uv : TEXCOORD0; };
struct VsOut { float4 position : POSITION; float4 color : COLOR0; float2 uv : TEXCOORD0; };
VsOut ShaderMain(VsIn input) {
  VsOut output;
  output.position = mul(input.position, worldViewProj);
  output.color = input.color * tint;
  output.uv = input.uv;
  return output;
}
)";

constexpr char kPixelText[] = R"(
sampler2D baseMap : register(s1);
float4 fogColor : register(c28);
float4 ShaderMain(float4 color : COLOR0, float2 uv : TEXCOORD0) : COLOR0 {
  return tex2D(baseMap, uv) * color + fogColor;
}
)";

}  // namespace korvend::test
