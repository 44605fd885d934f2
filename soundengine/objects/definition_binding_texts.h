#pragma once
// Texts of the engine's read-only data that the definition bindings report
// (image_constants_definition_binding.cpp).

#include "soundengine/engine_texts.h"

#include <span>

namespace korvend::soundengine {

extern ImageConstant<EngineText> kTextBindNoDefinition;
extern ImageConstant<EngineText> kTextBindNameNotFound;
extern ImageConstant<EngineText> kTextBindAltKeyNotFound;
extern ImageConstant<EngineText> kTextBindRowNotFound;
extern ImageConstant<EngineText> kTextBindNoTable;
extern ImageConstant<EngineText> kTextBindNullDefinition;
extern ImageConstant<EngineText> kTextBindDefinitionWithoutTable;

std::span<GuestGlobalBase* const> DefinitionBindingTextGuestGlobals();

}  // namespace korvend::soundengine
