/*
 * Builds the render-target data as named image constants. Describe fills one table row from a size
 * code, a format and a depth flag, while PaddedText stretches each program text at compile time to
 * a fixed length that readers can rely on. The static assertions then hold both texts to those
 * lengths. The row order of the descriptor table is part of the contract, since other code picks
 * targets by index.
 */
#include "game/screen_effects/image_constants_render_targets.h"

#include <string>
#include <string_view>

namespace korvend::screen_effects {
namespace {

using core::ImageText;
using core::MakeImageText;

constexpr uint32_t kTarget2D = 0x9000;
constexpr uint32_t kRgba8 = 0x8058;
constexpr uint32_t kLuminance8 = 0x8040;
// These two are size codes and not pixel counts. With a view width of 1280, code 0 gives 1280 and
// code -1 halves it once to 640; a positive code, such as the 32 of the brightness ring, is taken
// as pixels.
constexpr int32_t kViewSize = 0;
constexpr int32_t kHalfSize = -1;

RenderTargetDescriptor Describe(int32_t width, int32_t height, uint32_t format, bool depth = false) {
  // Value initialisation also clears the bytes that no assignment below touches, so the whole
  // record has known contents.
  RenderTargetDescriptor d{};
  d.width_spec = width;
  d.height_spec = height;
  d.color_format = format;
  d.has_depth = depth ? 1 : 0;
  d.texture_target = kTarget2D;
  d.surface_options = 0u;
  return d;
}

// Padding to a text's fixed length: trailing spaces after its last line,
// which the compiler skips.
template <size_t N>
consteval ImageText<N + 1> PaddedText(std::string_view text) {
  // In a consteval function a reached throw is a compile error, so a program text that has
  // outgrown its field stops the build. A text of exactly N characters still fits, because the
  // terminator has a place of its own.
  if (text.size() > N) throw "program text longer than its fixed length";
  ImageText<N + 1> field{};
  // The loop ends at N - 1 and leaves the last element at zero as the terminator. Filling with
  // spaces and not zeros matters: a zero after the text would end the string early and its length
  // would no longer be N.
  for (size_t i = 0; i < N; ++i) field[i] = i < text.size() ? text[i] : ' ';
  return field;
}

// Position through the product at c72; coordinate set 0 passed on for all
// four units.
constexpr std::string_view kVertexText = R"(column_major float4x4 modelViewProjection : register(c72);
struct VertexIn {
  float3 position : POSITION0;
  float2 texCoord0 : TEXCOORD0;
};
struct VertexOut {
  float4 position : SV_Position;
  float2 texCoord0 : TEXCOORD0;
};
VertexOut main(VertexIn input) {
  VertexOut output;
  output.position = mul(modelViewProjection, float4(input.position, 1.0));
  output.texCoord0 = input.texCoord0;
  return output;
}
)";

// The layer's colour (unit 0) where its depth (unit 1) is nearer than the
// scene's (unit 3) and its alpha is not zero; else the scene's colour
// (unit 2).
constexpr std::string_view kFragmentText = R"(Texture2D layerColor : register(t0);
SamplerState layerColorSampler : register(s0);
Texture2D layerDepth : register(t1);
SamplerState layerDepthSampler : register(s1);
Texture2D sceneColor : register(t2);
SamplerState sceneColorSampler : register(s2);
Texture2D sceneDepth : register(t3);
SamplerState sceneDepthSampler : register(s3);
struct PixelIn {
  float4 position : SV_Position;
  float2 texCoord0 : TEXCOORD0;
};
float4 main(PixelIn input) : SV_Target {
  float2 st = input.texCoord0;
  float4 layer = layerColor.Sample(layerColorSampler, st);
  float4 scene = sceneColor.Sample(sceneColorSampler, st);
  float layerZ = layerDepth.Sample(layerDepthSampler, st).r;
  float sceneZ = sceneDepth.Sample(sceneDepthSampler, st).r;
  if (layerZ < sceneZ && layer.a > 0.0) {
    return layer;
  }
  return scene;
}
)";

constexpr ImageText<kBuiltinVertexProgramLength + 1> kVertexField =
    PaddedText<kBuiltinVertexProgramLength>(kVertexText);
constexpr ImageText<kBuiltinFragmentProgramLength + 1> kFragmentField =
    PaddedText<kBuiltinFragmentProgramLength>(kFragmentText);
// The length is counted up to the first zero, so this fails both for a missing terminator and for
// a zero inside the text.
static_assert(std::char_traits<char>::length(kVertexField.data()) == kBuiltinVertexProgramLength);
static_assert(std::char_traits<char>::length(kFragmentField.data()) == kBuiltinFragmentProgramLength);

}  // namespace

ImageConstant<be_f32> kOriginValue{"kOriginValue", be_f32{0.0f}};
ImageConstant<be_f32> kDefaultScale{"kDefaultScale", be_f32{1.0f}};
// BuildRadialLines uses this twice, as the centre fraction and as the lowest line brightness, so
// changing it moves the centre and alters the brightness together.
ImageConstant<be_f32> kDefaultAnchor{"kDefaultAnchor", be_f32{0.5f}};
ImageConstant<be_f32> kViewMapFactor{"kViewMapFactor", be_f32{-1.0f}};

// GL_COMBINE, GL_TEXTURE, GL_PREVIOUS, GL_REPLACE, GL_ADD, GL_INTERPOLATE,
// GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_PRIMARY_COLOR, GL_MODULATE.
ImageConstant<std::array<be_f32, kEnvValueCount>> kEnvValue{
    "kEnvValue",
    {be_f32{float(0x8570)}, be_f32{float(0x1702)}, be_f32{float(0x8578)}, be_f32{float(0x1E01)}, be_f32{float(0x0104)},
     be_f32{float(0x8575)}, be_f32{float(0x0302)}, be_f32{float(0x0303)}, be_f32{float(0x8577)},
     be_f32{float(0x2100)}}};

ImageConstant<ImageText<48>> kPushDiagnosticFormat{"kPushDiagnosticFormat",
                                                   MakeImageText<48>("render target push: one is pushed already\n")};
ImageConstant<ImageText<48>> kPopDiagnosticFormat{"kPopDiagnosticFormat",
                                                  MakeImageText<48>("render target pop: nothing is pushed\n")};

// A row's position is its target number, so inserting or moving a row renumbers those after it;
// the history trail, for example, counts on four equal rows in succession. One row too many fails
// to compile, but a missing one would leave a zeroed record at the end, which reads as a
// view-sized target with format 0.
ImageConstant<std::array<RenderTargetDescriptor, 21>> kRenderTargetDescriptors{
    "kRenderTargetDescriptors",
    {
        Describe(kViewSize, kViewSize, kRgba8, true),  // 0 the scene
        Describe(kViewSize, kViewSize, kRgba8),        // 1 the scene's depth (entry 0's)
        Describe(kViewSize, kViewSize, kRgba8),        // 2 the capture
        Describe(kHalfSize, kHalfSize, kRgba8),        // 3-6 filtered copies
        Describe(kHalfSize, kHalfSize, kRgba8),
        Describe(kHalfSize, kHalfSize, kRgba8),
        Describe(kHalfSize, kHalfSize, kRgba8),
        Describe(kHalfSize, kHalfSize, kRgba8),  // 7-10 history
        Describe(kHalfSize, kHalfSize, kRgba8),
        Describe(kHalfSize, kHalfSize, kRgba8),
        Describe(kHalfSize, kHalfSize, kRgba8),
        Describe(kViewSize, kViewSize, kRgba8, true),  // 11 the mirrored layer
        Describe(kViewSize, kViewSize, kRgba8),        // 12 the draw path's trail target
        Describe(kViewSize, kViewSize, kRgba8),        // 13 the draw path's grade target
        Describe(32, 32, kRgba8),                      // 14-16 the brightness ring
        Describe(32, 32, kRgba8),
        Describe(32, 32, kRgba8),
        Describe(kHalfSize, kHalfSize, kRgba8),  // 17 first blur result
        Describe(256, 1, kLuminance8),           // 18, 19 the depth-blur rows
        Describe(256, 1, kLuminance8),
        Describe(kViewSize, kViewSize, kRgba8, true),  // 20 the sprite layer
    }};

ImageConstant<ImageText<kBuiltinVertexProgramLength + 1>> kBuiltinVertexProgramText{"kBuiltinVertexProgramText",
                                                                                    kVertexField};
ImageConstant<ImageText<kBuiltinFragmentProgramLength + 1>> kBuiltinFragmentProgramText{"kBuiltinFragmentProgramText",
                                                                                        kFragmentField};

}  // namespace korvend::screen_effects
