#include "tools/demo_screen_effect_pack.h"

#include "tools/draw_data_writer.h"

namespace korvend::tools {
namespace {

constexpr uint32_t kRgba8 = 2;
constexpr uint32_t kSide = 8;
constexpr uint32_t kCheckerCell = 2;  // texels; the side is a whole number of cells, so it tiles

// A grey checkerboard, light and dark cells, opaque.
void FillPattern(PackImage& image) {
  for (uint32_t y = 0; y < image.height; ++y) {
    for (uint32_t x = 0; x < image.width; ++x) {
      const bool light = ((x / kCheckerCell) + (y / kCheckerCell)) % 2 == 0;
      uint8_t* texel = &image.data[4 * (y * image.width + x)];
      texel[0] = texel[1] = texel[2] = light ? 0xC0 : 0x40;
      texel[3] = 0xFF;
    }
  }
}

}  // namespace

std::vector<uint8_t> BuildScreenEffectPack() {
  std::vector<PackTextureSpec> textures;
  for (uint32_t i = 0; i < kScreenEffectPackTextures; ++i) {
    textures.push_back(MakePackTexture(PackForm::kNew, kRgba8, kSide, kSide, 1, false, 0xFF));
  }
  FillPattern(textures[kScreenEffectPatternIndex].images[0]);
  return BuildTexturePack(PackForm::kNew, textures);
}

}  // namespace korvend::tools
