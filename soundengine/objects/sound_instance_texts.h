#pragma once
// Texts of the engine's read-only data that sound instances tag their
// allocation with and report (image_constants_sound_instance.cpp).

#include "soundengine/engine_texts.h"

#include <span>

namespace korvend::soundengine {

extern ImageConstant<EngineText> kTagSoundInstance;
extern ImageConstant<EngineText> kTextSoundInstanceNoMemory;
extern ImageConstant<EngineText> kTextSoundInstanceNoRowSlots;
extern ImageConstant<EngineText> kTextInfoAUnbound;
extern ImageConstant<EngineText> kTextInfoBUnbound;
extern ImageConstant<EngineText> kTextNameUnbound;
extern ImageConstant<EngineText> kTextInfoCUnbound;
extern ImageConstant<EngineText> kTextTemplateInfoUnbound;
extern ImageConstant<EngineText> kTextStartUnbound;
extern ImageConstant<EngineText> kTextCommitUnbound;
extern ImageConstant<EngineText> kTextDefinitionWithoutSound;

std::span<GuestGlobalBase* const> SoundInstanceTextGuestGlobals();

}  // namespace korvend::soundengine
