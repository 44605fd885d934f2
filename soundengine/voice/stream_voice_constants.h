#pragma once
// The numbers and texts of the streamed voices, their stream sounds, the
// PCM and block stream decoders and the completion groups
// (image_constants_stream_voice.cpp).

#include "generated/default/be.h"
#include "soundengine/engine_texts.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

// 16-bit PCM to float: negative samples x 1/32,768, the others x 1/32,767,
// so both ends of the range map to -1 and +1 exactly.
extern ImageConstant<be_f32> kPcmNegativeScale;
extern ImageConstant<be_f32> kPcmPositiveScale;

extern ImageConstant<EngineText> kNameStreamVoice;
extern ImageConstant<EngineText> kTagStreamVoice;
extern ImageConstant<EngineText> kTagChannelReader;
extern ImageConstant<EngineText> kTagStreamDecoder;
extern ImageConstant<EngineText> kTagCompletionGroup;
extern ImageConstant<EngineText> kTextStreamVoiceNoMemory;
extern ImageConstant<EngineText> kTextStreamVoiceTooManyChannels;
extern ImageConstant<EngineText> kTextBlockStreamDecoderNoMemory;
extern ImageConstant<EngineText> kTextUnknownStreamMode;
extern ImageConstant<EngineText> kTextChannelReaderArgument;
extern ImageConstant<EngineText> kTextChannelReaderNoMemory;
extern ImageConstant<EngineText> kTextStreamInputUnknownMode;
// Values: the sound, its channel count and its stream mode.
extern ImageConstant<EngineText> kTextStreamSoundNoChannels;
extern ImageConstant<EngineText> kTextPcmDecoderNoMemory;
extern ImageConstant<EngineText> kTextWaveChannelsRefused;
extern ImageConstant<EngineText> kTextBlockStreamChannelsRefused;
extern ImageConstant<EngineText> kTextCompletionGroupNoMemory;

std::span<GuestGlobalBase* const> StreamVoiceConstantGuestGlobals();

}  // namespace korvend::soundengine
