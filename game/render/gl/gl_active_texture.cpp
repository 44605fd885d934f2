/*
 * Switches the active texture unit, ignoring units out of range or already active.
 */
#include "game/render/gl/gl_active_texture.h"

#include "game/render/gl/gl_device_state.h"
#include "game/render/gl/gl_matrix_stack.h"
#include "game/render/gl/gl_texture_state.h"

namespace korvend::render {

void glActiveTexture(uint32_t texture) {
  uint32_t unit = texture - kGlTexture0;
  // Values below kGlTexture0 wrap to large unsigned numbers, so this one test rejects both ends.
  if (unit >= kGlTextureUnitCount) return;
  GlTextureState& textures = TextureState();
  if (textures.active_unit == static_cast<int32_t>(unit)) return;
  textures.active_unit = static_cast<int32_t>(unit);
  // Comes after active_unit is stored, so the mode is selected again with the new unit in place.
  if (DeviceState().matrix_mode == kGlTexture) glMatrixMode(kGlTexture);
}

}  // namespace korvend::render
