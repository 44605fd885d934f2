/*
 * Draws a sprite whose tilt and alpha both follow from its view depth. DrawDepthFadedSprite places
 * it on the matrix stack, carries the origin into view space and gives the resulting z to the two
 * curve functions. The distances in the constants are compared negated, because z falls as the
 * sprite moves away.
 */
#include "game/object_pool/ground/pool_depth_sprite.h"

#include "game/math/image_constants_math.h"
#include "game/math/matrix_builders.h"
#include "game/math/matrix_queries.h"
#include "game/math/matrix_stack.h"
#include "game/object_pool/ground/image_constants_ground_life.h"
#include "game/sprites/sprite_draw_entries.h"
#include "game/views/view_values.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"

namespace korvend::object_pool {
namespace {

float Rest() { return math::kZero->get(); }
float Full() { return math::kOne->get(); }

}  // namespace

float DepthSpriteTilt(float z) {
  const DepthSpriteConstants& k = *kDepthSpriteConstants;
  const float full = k.tiltAmount.get() * k.tiltScale.get();
  const float far = k.tiltFar.get();
  const float near = k.tiltNear.get();
  if (z < -far) return Rest();
  // With near 10, far 30 and full 40, a z of -20 gives 40 * (1 - 10 / 20) = 20.
  if (z < -near) return full * (Full() - (-near - z) / (far - near));
  return full;
}

float DepthSpriteAlpha(float z) {
  const DepthSpriteConstants& k = *kDepthSpriteConstants;
  const float fe = k.alphaFarEnd.get();
  const float ff = k.alphaFarFull.get();
  const float fg = k.alphaNearFull.get();
  const float fh = k.alphaNearEnd.get();
  if (z < -fe) return Rest();
  // The tests run from far to near and rely on fe > ff > fg > fh. With fe 100 and ff 80, a z of
  // -90 gives 0.5.
  if (z < -ff) return Full() - (-z - ff) / (fe - ff);
  if (z < -fg) return Full();
  if (z < -fh) return (-fh - z) / (fg - fh);
  return Rest();
}

void DrawDepthFadedSprite(uint32_t, uint32_t position, uint32_t matrix) {
  const be_f32* at = GuestRecord<be_f32>(position);
  math::MatrixPushLoad(math::MatrixPtr(matrix));
  // The y of the given position is not read; the height comes from the constants.
  math::MatrixTranslate(at[0].get(), kDepthSpriteConstants->height.get(), at[2].get());
  GuestStackScratch scratch(20 * sizeof(be_f32));
  be_f32* view = scratch.as<be_f32>();
  be_f32* p = view + 16;
  math::MatrixGetTranslation(GuestPtrTo(p));
  // The fourth component lets the view matrix's translation take part in the transform.
  p[3] = Full();
  views::CopyViewMatrix(GuestPtrTo(view));
  math::TransformVectorByMatrix(GuestPtrTo(view), GuestPtrTo(p), GuestPtrTo(p));
  const float z = p[2].get();
  // Tilting comes after the depth is read and turns the sprite about its own origin.
  math::MatrixRotateX(DepthSpriteTilt(z));
  math::MatrixSubmitTop();
  sprites::DrawSpriteByIdAlt(kDepthFadedSprite, kDepthFadedSpriteVariant, DepthSpriteAlpha(z));
  math::MatrixPop();
}

LinkedImageConstant<be_u32> kDepthFadedSpriteDraw{"DepthFadedSpriteDraw",
                                                  [] { return be_u32{GuestAddressOf<&DrawDepthFadedSprite>()}; }};

}  // namespace korvend::object_pool
