#pragma once
// The voice group's and the instance limit's allocation name, report text,
// voice tag and reserved unnamed text (image_constants_voice_group.cpp).

#include "generated/default/be.h"
#include "soundengine/engine_texts.h"

#include <span>

namespace korvend::soundengine {

extern ImageConstant<EngineText> kTagVoiceGroup;
extern ImageConstant<EngineText> kTextVoiceGroupNoMemory;
// The word a group stores in each voice it creates.
extern ImageConstant<be_u32> kVoiceGroupVoiceTag;
// The name of a sound that has no instance limit.
extern ImageConstant<EngineText> kTextUnnamedSound;

std::span<GuestGlobalBase* const> VoiceGroupConstantGuestGlobals();

}  // namespace korvend::soundengine
