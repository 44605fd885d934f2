#pragma once
// The group voice's constants, allocation names and report texts
// (image_constants_group_voice.cpp).

#include "generated/default/be.h"
#include "soundengine/engine_texts.h"

#include <span>

namespace korvend::soundengine {

// The neutral value against which level steps and start delays are
// compared, and the default float of the sound queries and readers.
extern ImageConstant<be_f32> kEngineNeutralValue;
// Clock counts per millisecond of delay: the clock counts output frames at
// 48 kHz.
extern ImageConstant<be_f32> kDelayClockScale;
// A stream's bit rate per sample frame and channel: 16-bit PCM, the upper
// bound of the streamed formats.
extern ImageConstant<be_f32> kStreamRateScale;

extern ImageConstant<EngineText> kTagGroupVoice;
extern ImageConstant<EngineText> kTextGroupVoiceNoMemory;
extern ImageConstant<EngineText> kTagGroupVoiceDelayedCopy;
extern ImageConstant<EngineText> kTextGroupVoiceCopyNoMemory;
extern ImageConstant<EngineText> kTextDelayedSoundNotCreated;
extern ImageConstant<EngineText> kTextNoDelayedCopy;

std::span<GuestGlobalBase* const> GroupVoiceConstantGuestGlobals();

}  // namespace korvend::soundengine
