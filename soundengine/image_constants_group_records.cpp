/*
 * Defines the tags and messages of the engine clock, timed events and voice names, and the numbers
 * used for panning. The pan values cover angles in degrees, positions from -1 to 1 and a scale in
 * radians, so the units must not be mixed. All of them are listed in one span at the end.
 */
#include "soundengine/groups/group_records_constants.h"

#include <numbers>

namespace korvend::soundengine {

#define ENGINE_TEXT(name, text) ImageConstant<EngineText> name{#name, MakeImageText<80>(text)}

ENGINE_TEXT(kTagEngineClock, "EngineClock");
ENGINE_TEXT(kTagTimedEvent, "TimedEvent");
ENGINE_TEXT(kTextEngineClockNoMemory, "Engine clock: no memory for the clock");
ENGINE_TEXT(kTextTimedEventNoMemory, "Timed event: no memory for the event");
ENGINE_TEXT(kTextVoiceNameTooLong, "Group voice: the sound's name does not fit, the voice keeps none");

#undef ENGINE_TEXT

ImageConstant<be_f32> kPanPeriod{"kPanPeriod", be_f32{360.0f}};
// The same period in double precision. 360 is exact in both types, so the two agree; change them
// together.
ImageConstant<be_f64> kPanPeriodDouble{"kPanPeriodDouble", be_f64{360.0}};
// The two angle limits lie one full period apart, so a single turn brings a nearby angle back into
// range: 190 - 360 = -170.
ImageConstant<be_f32> kPanAngleLowest{"kPanAngleLowest", be_f32{-180.0f}};
ImageConstant<be_f32> kPanAngleHighest{"kPanAngleHighest", be_f32{180.0f}};
ImageConstant<be_f32> kPanPairHalfWidth{"kPanPairHalfWidth", be_f32{0.5f}};
ImageConstant<be_f32> kPanPositionUnit{"kPanPositionUnit", be_f32{1.0f}};
ImageConstant<be_f32> kPanPositionLowest{"kPanPositionLowest", be_f32{-1.0f}};
// Pi/4 maps a range of width 2 onto a quarter turn: (position + 1) times this runs from 0 at -1,
// through pi/4 at 0, to pi/2 at 1.
ImageConstant<be_f32> kPanQuarterTurnScale{"kPanQuarterTurnScale", be_f32{std::numbers::pi_v<float> / 4.0f}};
ImageConstant<be_f32> kPanZero{"kPanZero", be_f32{0.0f}};
ImageConstant<be_f32> kPanOne{"kPanOne", be_f32{1.0f}};
ImageConstant<be_f32> kPanFocusLowest{"kPanFocusLowest", be_f32{-1.0f}};

std::span<GuestGlobalBase* const> GroupRecordConstantGuestGlobals() {
  static GuestGlobalBase* const globals[] = {
      &kTagEngineClock,   &kTagTimedEvent,          &kTextEngineClockNoMemory, &kTextTimedEventNoMemory,
      &kTextVoiceNameTooLong, &kPanPeriod,          &kPanPeriodDouble,         &kPanAngleLowest,
      &kPanAngleHighest,  &kPanPairHalfWidth,       &kPanPositionUnit,         &kPanPositionLowest,
      &kPanQuarterTurnScale, &kPanZero,             &kPanOne,                  &kPanFocusLowest,
  };
  return globals;
}

}  // namespace korvend::soundengine
