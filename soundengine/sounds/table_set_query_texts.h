#pragma once
// The texts of the table set queries' reports in the title image.

#include "generated/default/guest_global.h"
#include "soundengine/engine_texts.h"

#include <span>

namespace korvend::soundengine {

extern ImageConstant<EngineText> kTextNoChildLine;
extern ImageConstant<EngineText> kTextNoTemplateWave;
extern ImageConstant<EngineText> kTextObjectIndexOutside;
extern ImageConstant<EngineText> kTextTemplatesTooDeep;
extern ImageConstant<EngineText> kTextVariableNamesFull;

std::span<GuestGlobalBase* const> TableSetQueryTextGuestGlobals();

}  // namespace korvend::soundengine
