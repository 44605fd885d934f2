/*
 * Converts between four float components and a packed word; the pointer versions add null handling
 * around the two component routines. The float array runs red to alpha, but alpha is the word's
 * top byte.
 */
#include "game/math/colour_packing.h"

#include "game/core/float_truncation.h"
#include "game/math/image_constants_math.h"

namespace korvend::math {
namespace {

uint32_t ComponentByte(float component) {
  // Truncation means 0.5 becomes 127.5 and then 127, not 128.
  const int32_t v = core::TruncateSaturating<int32_t>(component * kColorByteScale.value());
  if (v < 0) return 0;
  if (v >= 255) return 255;
  return static_cast<uint32_t>(v);
}

// The mask drops the neighbouring channels that callers leave above the low byte after shifting.
float ByteComponent(uint32_t byte) { return static_cast<float>(byte & 0xFF) * kUnitColorScale.value(); }

}  // namespace

uint32_t PackColorComponents(const be_f32* rgba) {
  // Components (1, 0.5, 0, 1) pack to 0xFFFF7F00.
  return ComponentByte(rgba[3]) << 24 | ComponentByte(rgba[0]) << 16 | ComponentByte(rgba[1]) << 8 |
         ComponentByte(rgba[2]);
}

void UnpackColorComponents(uint32_t packed, be_f32* rgba) {
  rgba[0] = ByteComponent(packed >> 16);
  rgba[1] = ByteComponent(packed >> 8);
  rgba[2] = ByteComponent(packed);
  rgba[3] = ByteComponent(packed >> 24);
}

uint32_t PackColor(GuestPtr<be_f32> rgba, GuestPtr<be_u32> out) {
  const uint32_t packed = rgba ? PackColorComponents(rgba.get()) : 0;
  if (out) *out = packed;
  return packed;
}

GuestPtr<be_f32> UnpackColor(uint32_t packed, GuestPtr<be_f32> out) {
  if (out) UnpackColorComponents(packed, out.get());
  return out;
}

}  // namespace korvend::math
