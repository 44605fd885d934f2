#pragma once
// Texts of the engine's read-only data that the curve-set tables, their
// references and the randomized parameters report and tag allocations with
// (image_constants_curve_tables.cpp).

#include "soundengine/engine_texts.h"

#include <span>

namespace korvend::soundengine {

extern ImageConstant<EngineText> kTagCurveSetTable;
extern ImageConstant<EngineText> kTagCurveSetTableEntries;
extern ImageConstant<EngineText> kTagCurveSetReference;
extern ImageConstant<EngineText> kTagRandomizedParameter;
extern ImageConstant<EngineText> kTextCurveSetTableNoMemory;
extern ImageConstant<EngineText> kTextCurveSetTableEntriesNoMemory;
extern ImageConstant<EngineText> kTextCurveSetTableIndexOutOfRange;
extern ImageConstant<EngineText> kTextCurveSetTableEntryInUse;
extern ImageConstant<EngineText> kTextCurveSetTableNoReference;
extern ImageConstant<EngineText> kTextCurveSetReferenceNoMemory;
extern ImageConstant<EngineText> kTextRandomizedParameterNoMemory;
extern ImageConstant<EngineText> kTextCurveSetVariableNotCreated;

std::span<GuestGlobalBase* const> CurveTableTextGuestGlobals();

}  // namespace korvend::soundengine
