#pragma once
// Constants of the engine's read-only data that the clock, the timed
// events, the speaker-ring panner and the parameter push use
// (image_constants_group_records.cpp).

#include "soundengine/engine_texts.h"

#include "generated/default/be.h"

#include <span>

namespace korvend::soundengine {

extern ImageConstant<EngineText> kTagEngineClock;
extern ImageConstant<EngineText> kTagTimedEvent;
extern ImageConstant<EngineText> kTextEngineClockNoMemory;
extern ImageConstant<EngineText> kTextTimedEventNoMemory;
extern ImageConstant<EngineText> kTextVoiceNameTooLong;

// The panner's constants, angles in degrees.
extern ImageConstant<be_f32> kPanPeriod;           // P
extern ImageConstant<be_f64> kPanPeriodDouble;     // Pd
extern ImageConstant<be_f32> kPanAngleLowest;      // Amin
extern ImageConstant<be_f32> kPanAngleHighest;     // Amax: also the half turn
extern ImageConstant<be_f32> kPanPairHalfWidth;    // H
extern ImageConstant<be_f32> kPanPositionUnit;     // E
extern ImageConstant<be_f32> kPanPositionLowest;   // Elow
extern ImageConstant<be_f32> kPanQuarterTurnScale;  // Q: a quarter turn over a position span of 2
extern ImageConstant<be_f32> kPanZero;
extern ImageConstant<be_f32> kPanOne;
extern ImageConstant<be_f32> kPanFocusLowest;  // NegOne

std::span<GuestGlobalBase* const> GroupRecordConstantGuestGlobals();

}  // namespace korvend::soundengine
