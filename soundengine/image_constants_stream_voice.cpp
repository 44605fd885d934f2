/*
 * Provides the two PCM scale factors and the names, tags and failure texts used around stream
 * voices, their channel readers, decoders and completion groups. StreamVoiceConstantGuestGlobals
 * lists the floats and the texts together through their common base. The order of the list differs
 * from the order of definition, so an index into the span should not be taken from the
 * definitions.
 */
#include "soundengine/voice/stream_voice_constants.h"

namespace korvend::soundengine {

// Two factors are needed because signed 16-bit samples reach one step further down than up. Here
// -32768 becomes -1, and with the next factor 32767 becomes 1. Using 1/32768 for both would leave
// the top at about 0.99997, while 1/32767 for both would take the bottom to about -1.00003.
ImageConstant<be_f32> kPcmNegativeScale{"kPcmNegativeScale", be_f32{1.0f / 32768.0f}};
ImageConstant<be_f32> kPcmPositiveScale{"kPcmPositiveScale", be_f32{1.0f / 32767.0f}};

#define ENGINE_TEXT(name, text) ImageConstant<EngineText> name{#name, MakeImageText<80>(text)}

// Has the same characters as kTagStreamVoice but is a separate object with its own registered
// name, so the two can change independently and both need a list entry.
ENGINE_TEXT(kNameStreamVoice, "StreamVoice");
ENGINE_TEXT(kTagStreamVoice, "StreamVoice");
ENGINE_TEXT(kTagChannelReader, "ChannelReader");
ENGINE_TEXT(kTagStreamDecoder, "StreamDecoder");
ENGINE_TEXT(kTagCompletionGroup, "CompletionGroup");
ENGINE_TEXT(kTextStreamVoiceNoMemory, "Stream voice: no memory for the voice");
ENGINE_TEXT(kTextStreamVoiceTooManyChannels, "Stream voice: more than 8 channels");
ENGINE_TEXT(kTextBlockStreamDecoderNoMemory, "Stream voice: no memory for the block stream decoder");
ENGINE_TEXT(kTextUnknownStreamMode, "Stream voice: unknown stream mode");
ENGINE_TEXT(kTextChannelReaderArgument, "Channel reader: missing rings or callback");
ENGINE_TEXT(kTextChannelReaderNoMemory, "Channel reader: no memory for the reader");
ENGINE_TEXT(kTextStreamInputUnknownMode, "Stream sound: unknown stream mode");
// This refusal is for the lower end, a count of 0; the text about more than 8 channels covers the
// upper end.
ENGINE_TEXT(kTextStreamSoundNoChannels, "Stream sound: refused, no input ring for 0 channels");
ENGINE_TEXT(kTextPcmDecoderNoMemory, "PCM decoder: no memory for the decoder");
ENGINE_TEXT(kTextWaveChannelsRefused, "PCM decoder: the WAVE channel count does not fit the voice");
ENGINE_TEXT(kTextBlockStreamChannelsRefused, "Block stream decoder: the stream's channel count does not fit the voice");
ENGINE_TEXT(kTextCompletionGroupNoMemory, "Completion group: no memory for the group");

#undef ENGINE_TEXT

std::span<GuestGlobalBase* const> StreamVoiceConstantGuestGlobals() {
  static GuestGlobalBase* const globals[] = {
      &kPcmNegativeScale,         &kPcmPositiveScale,
      &kNameStreamVoice,          &kTagStreamVoice,
      &kTagChannelReader,         &kTagStreamDecoder,
      &kTagCompletionGroup,       &kTextStreamVoiceNoMemory,
      &kTextStreamVoiceTooManyChannels, &kTextBlockStreamDecoderNoMemory,
      &kTextUnknownStreamMode,
      &kTextChannelReaderArgument, &kTextChannelReaderNoMemory,
      &kTextStreamInputUnknownMode, &kTextPcmDecoderNoMemory,
      &kTextWaveChannelsRefused,  &kTextBlockStreamChannelsRefused,
      &kTextCompletionGroupNoMemory, &kTextStreamSoundNoChannels,
  };
  return globals;
}

}  // namespace korvend::soundengine
