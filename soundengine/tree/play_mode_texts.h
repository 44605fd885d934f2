#pragma once
// Texts of the engine's read-only data that the tree's play modes report
// with (image_constants_play_modes.cpp).

#include "soundengine/engine_texts.h"

#include <span>

namespace korvend::soundengine {

extern ImageConstant<EngineText> kTextPlayGroupNotCreated;
extern ImageConstant<EngineText> kTextPlayGroupNotCommitted;

std::span<GuestGlobalBase* const> PlayModeTextGuestGlobals();

}  // namespace korvend::soundengine
