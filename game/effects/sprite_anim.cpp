/*
 * Clears the three consecutive words of a handle, and skips a handle of zero before any write.
 */
#include "game/effects/sprite_anim.h"

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

namespace korvend::effects {

void ResetSpriteAnim(uint32_t handle) {
  if (handle == 0) return;
  for (uint32_t i = 0; i < 3; ++i) *GuestRecord<be_u32>(handle + 4 * i) = 0u;
}

}  // namespace korvend::effects
