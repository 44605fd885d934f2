#include "soundengine/voice/voice_constants.h"

namespace korvend::soundengine {

const float kFloatZero = 0.0f;
const float kFloatOne = 1.0f;
const float kEnvelopeBaseLevel = 0.0f;
const float kEnvelopeSustainSeed = 1.0f;
const float kEnvelopeVolumeSeed = 1.0f;
const float kEnvelopeUnityLevel = 1.0f;
const float kEnvelopeSilentLevel = 0.0f;
const float kEnvelopeFullLevel = 1.0f;
const float kEnvelopeFadeFactor = -1.0f / 128.0f;
const float kEnvelopeTimeScale = 0.001f;
const float kStartDelayScale = 1000.0f;
const double kPitchBase = 2.0;
const float kPitchScale = 1.0f / 12.0f;
const float kPitchLowest = -48.0f;
const float kPitchHighest = 24.0f;
// The highest ratio also bounds a resampler chunk's source span: 128 lets a
// block at any ratio up to 1 go out in one chunk of the 128-frame pull (a
// smaller bound splits every block into many pulls of the whole chain),
// and it is far above a 48 kHz source pitched up two octaves (4).
ImageConstant<be_f32> kResampleRatioLowest{"kResampleRatioLowest", be_f32{1.0f / 128.0f}};
ImageConstant<be_f32> kResampleRatioHighest{"kResampleRatioHighest", be_f32{128.0f}};
const float kFilterBankParameter = 48000.0f;
const float kFilterUpperScale = 0.5f;
const float kFilterUpperMargin = 100.0f;
const float kFilterSecondCutoffFloor = 40.0f;
const float kFilterCutoffGap = 10.0f;
const float kFilterFirstCutoffFloor = 20.0f;

#define ENGINE_TEXT(name, text) ImageConstant<EngineText> name{#name, MakeImageText<80>(text)}

ENGINE_TEXT(kTextRatioTooLow, "Resampler: the rate ratio is below the lowest ratio");
ENGINE_TEXT(kTextRatioTooHigh, "Resampler: the rate ratio is above the highest ratio");
ENGINE_TEXT(kTextLocalBlockCapacity, "Envelope: the block does not have 8 planes");
ENGINE_TEXT(kTextStreamSoundNoMemory, "Stream sound: no memory for the object");
ENGINE_TEXT(kTextStreamSoundInitMissing, "Stream sound: its set-up is not available");
ENGINE_TEXT(kTextTooManyChannels, "Voice unit: channels beyond 8 are silenced");
ENGINE_TEXT(kTagStreamSound, "StreamSound");
ENGINE_TEXT(kNameEnvelopeUnit, "Envelope");
ENGINE_TEXT(kNameFilterBankUnit, "FilterBank");
ENGINE_TEXT(kNameResamplerUnit, "Resampler");
ENGINE_TEXT(kNameDelayUnit, "StartDelay");
ENGINE_TEXT(kNamePauseUnit, "Pause");
ENGINE_TEXT(kNameChannelReader, "ChannelReader");

#undef ENGINE_TEXT

std::span<GuestGlobalBase* const> VoiceConstantGuestGlobals() {
  static GuestGlobalBase* const globals[] = {
      &kResampleRatioLowest, &kResampleRatioHighest, &kTextRatioTooLow,   &kTextRatioTooHigh,   &kTextLocalBlockCapacity, &kTextStreamSoundNoMemory,
      &kTextStreamSoundInitMissing, &kTextTooManyChannels, &kTagStreamSound, &kNameEnvelopeUnit,
      &kNameFilterBankUnit, &kNameResamplerUnit, &kNameDelayUnit, &kNamePauseUnit, &kNameChannelReader,
  };
  return globals;
}

}  // namespace korvend::soundengine
