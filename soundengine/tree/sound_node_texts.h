#pragma once
// Texts of the engine's read-only data that the sound nodes and their use
// entries tag allocations with and report (image_constants_sound_nodes.cpp).

#include "soundengine/engine_texts.h"

#include <span>

namespace korvend::soundengine {

extern ImageConstant<EngineText> kTagSoundLeaf;
extern ImageConstant<EngineText> kTagSoundContainer;
extern ImageConstant<EngineText> kTagNodeUseEntry;
extern ImageConstant<EngineText> kTextSoundLeafNoMemory;
extern ImageConstant<EngineText> kTextSoundContainerNoMemory;
extern ImageConstant<EngineText> kTextNodeUseEntryNoMemory;
extern ImageConstant<EngineText> kTextSoundNodeUnknownKind;

std::span<GuestGlobalBase* const> SoundNodeTextGuestGlobals();

}  // namespace korvend::soundengine
