#include "game/draw/shared_factor.h"

#include "game/draw/asset_slots.h"
#include "game/draw/image_constants_draw.h"

namespace korvend::draw {

float GetSharedFactor() { return gDrawAssetModule->shared_factor; }

void MulSharedFactor(float f) { gDrawAssetModule->shared_factor = gDrawAssetModule->shared_factor.get() * f; }

uint32_t ApplySharedFactor(uint32_t colour) {
  float v = kAlphaToUnit.value() * static_cast<float>(colour >> 24);
  v = GetSharedFactor() * v;
  v = kUnitToAlpha.value() * v;
  // Held to the byte's range: a factor above one saturates instead of
  // wrapping round to a nearly transparent alpha.
  uint32_t alpha = 0;
  if (v >= 255.0f) {
    alpha = 255;
  } else if (v > 0.0f) {
    alpha = static_cast<uint32_t>(v);
  }
  return (colour & 0x00FFFFFFu) | (alpha << 24);
}

}  // namespace korvend::draw
