#pragma once
// The sound contexts' constants of the title image: the allocation tags and
// the report texts (image_constants_sound_context.cpp).

#include "generated/default/guest_global.h"
#include "soundengine/engine_texts.h"

#include <span>

namespace korvend::soundengine {

extern ImageConstant<EngineText> kTagSoundContext;
extern ImageConstant<EngineText> kTagContextTables;
extern ImageConstant<EngineText> kTextContextNoMemory;
extern ImageConstant<EngineText> kTextContextTablesNoMemory;
extern ImageConstant<EngineText> kTextContextTableFull;
extern ImageConstant<EngineText> kTextContextSetAlreadyAdded;
extern ImageConstant<EngineText> kTextContextSetNotAdded;
extern ImageConstant<EngineText> kTextContextSetStillPlaying;
extern ImageConstant<EngineText> kTextContextTableIndex;

std::span<GuestGlobalBase* const> SoundContextConstantGuestGlobals();

}  // namespace korvend::soundengine
