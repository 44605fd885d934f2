#pragma once
// The global scene flag byte of the main-camera module, which does not
// exist yet: nothing sets it, so it reads 0.

#include "generated/default/guest_global.h"

#include <cstdint>

namespace korvend::play {

extern GuestGlobal<uint8_t> gSceneFlag;

uint32_t IsSceneFlagSet();

}  // namespace korvend::play
