/*
 * Declares the report texts whose addresses instance_variables.cpp passes to the engine's report
 * calls, and the accessor that hands out their globals as a span.
 */
#pragma once
// The texts of the sound instance's parameter and variable reports
// (image_constants_instance_params.cpp).

#include "soundengine/engine_texts.h"

#include <span>

namespace korvend::soundengine {

extern ImageConstant<EngineText> kTextParamIndexOutOfRange;
extern ImageConstant<EngineText> kTextParamNoValues;
extern ImageConstant<EngineText> kTextVariableUnknown;
extern ImageConstant<EngineText> kTextVariableNoMemory;
extern ImageConstant<EngineText> kTextVariableUnbound;
// For these four row texts the caller also stores kEngineErrorState in its result word.
extern ImageConstant<EngineText> kTextRowSlotOutOfRange;
extern ImageConstant<EngineText> kTextRowNotFound;
extern ImageConstant<EngineText> kTextRowNoTable;
extern ImageConstant<EngineText> kTextRowAssignFailed;

std::span<GuestGlobalBase* const> InstanceParamTextGuestGlobals();

}  // namespace korvend::soundengine
