#include "game/figures/sprite_rigs/sprite_rig_drawing.h"

#include "game/figures/rig_players/rig_pose_access.h"
#include "game/figures/sprite_rigs/sprite_rigs.h"
#include "platform/runtime/logging.h"

namespace korvend::figures {

void DrawSpriteRigFigure(uint32_t figure) {
  const SpriteRig& rig = SpriteRigAt(figure);
  const uint32_t flags = rig.flags;
  if (rig.in_use == 0u || (flags & kSpriteRigShown) == 0u) return;
  if ((flags & kSpriteRigCullOffScreen) != 0u && (flags & kSpriteRigOnScreen) == 0u) return;
  if (IsRigPoseReady(rig.pose_entry) == 0u) return;
  static bool logged = false;
  if (logged) return;
  logged = true;
  VELA_LOG("figures", spdlog::level::info, "DrawSpriteRigFigure: figure 0x{:08X} is posed but not drawn (not built)",
                figure);
}

}  // namespace korvend::figures
