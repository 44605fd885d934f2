/*
 * Draws one sprite element that can read the picture behind it. The warp and fade go into program
 * parameters, the render target is captured and bound to texture unit 1, and the element is drawn
 * under a shader name override. The steps after the draw undo the override, the winding, the
 * binding and the enables, so that later sprites do not inherit them.
 */
#include "game/camera/effects/captured_frame_sprite.h"

#include "game/camera/effects/image_constants_overlay.h"
#include "game/math/image_constants_math.h"
#include "game/score/view_settings.h"
#include "game/render/gl/gl_active_texture.h"
#include "game/render/gl/gl_attrib_stack.h"
#include "game/render/gl/gl_capabilities.h"
#include "game/render/gl/gl_polygon_state.h"
#include "game/render/gl/gl_program_parameters.h"
#include "game/render/gl/gl_texture_objects.h"
#include "game/render/gl/gl_texture_parameters.h"
#include "game/screen_effects/render_targets.h"
#include "game/sprites/sprite_element_draw.h"
#include "game/sprites/sprite_package_table.h"
#include "generated/default/guest_pointer.h"

namespace korvend::camera {
namespace {

constexpr uint32_t kVertexProgramTarget = 0x8620;
constexpr uint32_t kFragmentProgramTarget = 0x8804;
// These parameter numbers have to match the ones the vertex and fragment programs read.
constexpr uint32_t kWarpParameter = 23;
constexpr uint32_t kFadeParameter = 8;
constexpr uint32_t kEnableAttribBit = 0x2000;
constexpr uint32_t kLighting = 0x0B50;
constexpr uint32_t kAlphaTest = 0x0BC0;
constexpr uint32_t kBlend = 0x0BE2;
constexpr uint32_t kDepthTest = 0x0B71;
constexpr uint32_t kTextureUnit1 = 0x84C1;
constexpr uint32_t kWrapS = 0x2802;
constexpr uint32_t kWrapT = 0x2803;
constexpr int32_t kClampToEdge = 0x812F;
constexpr uint32_t kClockwise = 0x0900;
constexpr uint32_t kCounterClockwise = 0x0901;

}  // namespace

void DrawCapturedFrameEffect(uint32_t address) {
  if (address == 0) return;
  const CaptureRecord& r = *GuestRecord<CaptureRecord>(address);
  // Scaled by the view height, so the same strength gives a larger value in a taller view.
  const float warp = r.warp_strength * score::GetViewHeight() * *CaptureWarpScale;
  render::glProgramEnvParameter4fARB(kVertexProgramTarget, kWarpParameter, warp, warp, warp, warp);
  const float zero = *math::kZero;
  render::glProgramEnvParameter4fARB(kFragmentProgramTarget, kFadeParameter, zero, zero, zero, r.fade);
  // Captured before the element is drawn, so the copy does not contain the element itself.
  screen_effects::CaptureRenderTargetEntry();

  // The enable bit saves the enable switches but neither the texture binding nor the winding,
  // which are therefore put back by hand below.
  render::glPushAttrib(kEnableAttribBit);
  render::glDisable(kLighting);
  render::glDisable(kAlphaTest);
  render::glDisable(kBlend);
  render::glEnable(kDepthTest);
  const screen_effects::RenderTargetEntry& e =
      screen_effects::RenderTargetEntryAt(screen_effects::GetFixedRenderTargetEntry());
  const uint32_t target = e.bind_target;
  render::glActiveTexture(kTextureUnit1);
  render::glEnable(target);
  render::glBindTexture(target, e.texture_name);
  // Lookups that the warp pushes past the border repeat the edge texel instead of wrapping to the
  // opposite side.
  render::glTexParameteri(target, kWrapS, kClampToEdge);
  render::glTexParameteri(target, kWrapT, kClampToEdge);
  if ((r.flags & kCaptureClockwise) != 0) render::glFrontFace(kClockwise);

  sprites::SetSpriteShaderNameOverride(CaptureShaderName.address());
  sprites::DrawSpriteElementNow(static_cast<uint32_t>(int32_t{r.sprite_id}));
  // The override is state outside this call; left set, it would apply to sprites drawn afterwards.
  sprites::SetSpriteShaderNameOverride(0);

  if ((r.flags & kCaptureClockwise) != 0) render::glFrontFace(kCounterClockwise);
  // Selected again because the element's draw may have switched to another unit, and the disable
  // and unbind act on the active one.
  render::glActiveTexture(kTextureUnit1);
  render::glDisable(target);
  render::glBindTexture(target, 0);
  render::glPopAttrib();
}

void EmptyRoutineC() {}

}  // namespace korvend::camera
