#pragma once
// Constants of the engine's read-only data that the parameter curves, curve
// sets and their application use (image_constants_params.cpp).

#include "soundengine/engine_texts.h"
#include "soundengine/groups/group_voice_constants.h"

#include "generated/default/be.h"

#include <span>

namespace korvend::soundengine {

// K0, the engine's neutral value (the group voice's), is also the additive
// curves' neutral value and the lowest randomised value.
inline ImageConstant<be_f32>& kParamAdditiveNeutral = kEngineNeutralValue;
extern ImageConstant<be_f32> kParamMultiplicativeNeutral;  // K1, also the highest randomised value
extern ImageConstant<be_f32> kCurveSampleScale;            // S: a 16-bit sample onto [0, 1]

extern ImageConstant<EngineText> kTagCurveSet;
extern ImageConstant<EngineText> kTagCurveArray;
extern ImageConstant<EngineText> kTagCurve;
extern ImageConstant<EngineText> kTagCurvePoints;
extern ImageConstant<EngineText> kTextCurveSetNoMemory;
extern ImageConstant<EngineText> kTextCurveSetTableOpen;
extern ImageConstant<EngineText> kTextCurveSetTableReopen;
extern ImageConstant<EngineText> kTextCurveArrayNoMemory;
extern ImageConstant<EngineText> kTextCurveNotMade;
extern ImageConstant<EngineText> kTextCurveNoMemory;
extern ImageConstant<EngineText> kTextCurvePointTableOpen;
extern ImageConstant<EngineText> kTextCurvePointTableReopen;
extern ImageConstant<EngineText> kTextCurvePointsNoMemory;

std::span<GuestGlobalBase* const> ParamConstantGuestGlobals();

}  // namespace korvend::soundengine
