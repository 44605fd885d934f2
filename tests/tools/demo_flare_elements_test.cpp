// The screen flares' sprites of package 21: each blends by its alpha and
// draws the glow texture, which is opaque white at its centre and fades out
// towards its rim, so a flare shows as a soft glow, not a square.

#include "tools/demo_flare_elements.h"
#include "tools/demo_sprite_packages.h"

#include <gtest/gtest.h>

namespace korvend::tools {
namespace {

constexpr uint32_t kModelInstancePackage = 21;
constexpr uint32_t kSourceAlpha = 4, kOneMinusSourceAlpha = 5;  // blend factor entries

TEST(DemoFlareElements, EveryFlareSpriteBlendsTheGlowByItsAlpha) {
  const SpriteModelSpec model = DemoPackageModel(kModelInstancePackage);
  uint32_t flares = 0;
  for (uint32_t k = 0; k < model.elements.size(); ++k) {
    if (!IsFlareElement(k)) continue;
    ++flares;
    ASSERT_EQ(model.elements[k].materials.size(), 1u) << k;
    const SpriteMaterialSpec& m = model.elements[k].materials[0];
    EXPECT_TRUE((m.flags & 0x4) == 0 && (m.flags & 0x1) != 0) << "element " << k << " blends";
    EXPECT_EQ((m.flags >> 5) & 0x7, kSourceAlpha) << k;
    EXPECT_EQ((m.flags >> 9) & 0xF, kOneMinusSourceAlpha) << k;
    EXPECT_EQ(m.stages[0].texture, static_cast<int32_t>(kFlareGlowTexture)) << k;
  }
  EXPECT_EQ(flares, 19u);
}

TEST(DemoFlareElements, TheGlowIsOpaqueWhiteAtItsCentreAndFadesToNothingAtItsRim) {
  const PackTextureSpec glow = MakeFlareGlowTexture(PackForm::kNew);
  ASSERT_EQ(glow.images.size(), 1u);
  const PackImage& image = glow.images[0];
  ASSERT_EQ(image.width, kFlareGlowSide);
  const auto texel = [&](uint32_t x, uint32_t y) { return &image.data[4 * (y * image.width + x)]; };
  const uint32_t mid = kFlareGlowSide / 2;
  EXPECT_GT(texel(mid, mid)[3], 250) << "the centre";
  EXPECT_EQ(texel(0, 0)[3], 0) << "a corner";
  EXPECT_LE(texel(0, mid)[3], 2) << "the rim";
  for (uint32_t x = mid; x + 1 < kFlareGlowSide; ++x) {
    EXPECT_GE(texel(x, mid)[3], texel(x + 1, mid)[3]) << "the alpha falls outwards at x " << x;
    for (int c = 0; c < 3; ++c) EXPECT_EQ(texel(x, mid)[c], 0xFF) << "white at x " << x;
  }
}

}  // namespace
}  // namespace korvend::tools
