#include "game/draw/image_constants_quad.h"

namespace korvend::draw {
namespace {

constexpr uint32_t kZeroFactor = 0;
constexpr uint32_t kOneFactor = 1;
constexpr uint32_t kOneMinusSrcColor = 0x0301;
constexpr uint32_t kSrcAlpha = 0x0302;
constexpr uint32_t kOneMinusSrcAlpha = 0x0303;
constexpr uint32_t kDstAlpha = 0x0304;
constexpr uint32_t kDstColor = 0x0306;
constexpr uint32_t kOneMinusDstColor = 0x0307;

constexpr BlendModeFactors Factors(uint32_t src_rgb, uint32_t dst_rgb, uint32_t src_alpha, uint32_t dst_alpha) {
  return {{be_u32{src_rgb}, be_u32{dst_rgb}, be_u32{src_alpha}, be_u32{dst_alpha}}};
}

}  // namespace

// About a hundredth of a degree: slants below it are rounding noise of
// animated angles.
ImageConstant<be_f32> kShearEpsilon{"kShearEpsilon", be_f32{0.0001f}};

// GL_COMBINE and GL_MODULATE, as the float that glTexEnvf takes.
ImageConstant<be_f32> kLayerEnvMode{"kLayerEnvMode", be_f32{34160.0f}};
ImageConstant<be_f32> kDefaultEnvMode{"kDefaultEnvMode", be_f32{8448.0f}};

ImageConstant<be_f32> kRadiansToDegrees{"kRadiansToDegrees", be_f32{57.29578f}};

// 0 the ordinary source-alpha blend that the quad path restores after every
// other mode; 5 copies the source, which the screen capture is drawn back with.
ImageConstant<std::array<BlendModeFactors, kBlendModeCount>> BlendModeTable{
    "BlendModeTable",
    {{
        Factors(kSrcAlpha, kOneMinusSrcAlpha, kSrcAlpha, kOneMinusSrcAlpha),  // 0 alpha
        Factors(kSrcAlpha, kOneFactor, kSrcAlpha, kOneFactor),                // 1 additive
        Factors(kZeroFactor, kOneMinusSrcColor, kZeroFactor, kOneFactor),     // 2 darken by the source
        Factors(kDstColor, kZeroFactor, kDstAlpha, kZeroFactor),              // 3 multiply
        Factors(kOneFactor, kOneMinusSrcAlpha, kOneFactor, kOneMinusSrcAlpha),  // 4 premultiplied
        Factors(kOneFactor, kZeroFactor, kOneFactor, kZeroFactor),            // 5 copy
        Factors(kOneMinusDstColor, kOneFactor, kOneFactor, kOneFactor),       // 6 screen
        Factors(kOneFactor, kOneFactor, kOneFactor, kOneFactor),              // 7 add without alpha
    }}};

}  // namespace korvend::draw
