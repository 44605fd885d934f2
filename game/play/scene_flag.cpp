/*
 * Turns the flag byte into 0 or 1, whatever non-zero value it holds.
 */
#include "game/play/scene_flag.h"

namespace korvend::play {

GuestGlobal<uint8_t> gSceneFlag{"SceneFlag"};

uint32_t IsSceneFlagSet() { return *gSceneFlag != 0 ? 1u : 0u; }

}  // namespace korvend::play
