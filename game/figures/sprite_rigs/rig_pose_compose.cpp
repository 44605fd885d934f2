#include "game/figures/sprite_rigs/rig_pose_compose.h"

#include "platform/runtime/logging.h"

namespace korvend::figures {

void ComposeRigPose(int32_t entry) {
  static bool logged = false;
  if (logged) return;
  logged = true;
  VELA_LOG("figures", spdlog::level::warn, "ComposeRigPose: pose entry {} is not composed (not built)", entry);
}

}  // namespace korvend::figures
