#pragma once
// The numbers of a streamed voice's unit chain: rest and unit values, the
// envelope's seeds and levels, the time, pitch and ratio conversions, the
// cutoff mapping and the filter bank's band limits, and the texts of the
// units and their reports (image_constants_voice.cpp).

#include "generated/default/be.h"
#include "soundengine/engine_texts.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

extern const float kFloatZero;  // the rest value of every float of the units
extern const float kFloatOne;   // the unit value
// The envelope: its seeds at construction, its silent and full levels, and
// the fade-out's per-frame factor (the fade reaches 0 after 128 frames).
extern const float kEnvelopeBaseLevel;
extern const float kEnvelopeSustainSeed;
extern const float kEnvelopeVolumeSeed;
extern const float kEnvelopeUnityLevel;
extern const float kEnvelopeSilentLevel;
extern const float kEnvelopeFullLevel;
extern const float kEnvelopeFadeFactor;
inline constexpr uint32_t kEnvelopeFadeFrames = 128;
// Stage times and start delays are in milliseconds.
extern const float kEnvelopeTimeScale;
extern const float kStartDelayScale;
// Pitch in semitones: the factor is base ^ (pitch x scale), pitch clamped.
extern const double kPitchBase;
extern const float kPitchScale;
extern const float kPitchLowest;
extern const float kPitchHighest;
// Source frames per output frame: the resampler's limits.
// The highest also bounds the source span of one resampler chunk.
extern ImageConstant<be_f32> kResampleRatioLowest;
extern ImageConstant<be_f32> kResampleRatioHighest;
// The cutoff mapping's bounds are the parameter tables' kMapLow and kMapHigh.
// The filter bank: the rate its sections are designed for and the band's
// clamps (upper = rate x scale - margin; floors; the gap between the two).
extern const float kFilterBankParameter;
extern const float kFilterUpperScale;
extern const float kFilterUpperMargin;
extern const float kFilterSecondCutoffFloor;
extern const float kFilterCutoffGap;
extern const float kFilterFirstCutoffFloor;
// The value every ratio report carries.
inline constexpr uint32_t kRatioReportValue = 128;

extern ImageConstant<EngineText> kTextRatioTooLow;
extern ImageConstant<EngineText> kTextRatioTooHigh;
extern ImageConstant<EngineText> kTextLocalBlockCapacity;
extern ImageConstant<EngineText> kTextStreamSoundNoMemory;
extern ImageConstant<EngineText> kTextStreamSoundInitMissing;
extern ImageConstant<EngineText> kTextTooManyChannels;
extern ImageConstant<EngineText> kTagStreamSound;
extern ImageConstant<EngineText> kNameEnvelopeUnit;
extern ImageConstant<EngineText> kNameFilterBankUnit;
extern ImageConstant<EngineText> kNameResamplerUnit;
extern ImageConstant<EngineText> kNameDelayUnit;
extern ImageConstant<EngineText> kNamePauseUnit;
extern ImageConstant<EngineText> kNameChannelReader;

std::span<GuestGlobalBase* const> VoiceConstantGuestGlobals();

}  // namespace korvend::soundengine
