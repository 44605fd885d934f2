/*
 * Defines the error texts and voice tables as constants of the title image, and lists them in one
 * span of guest globals. The stream source code picks a text when it refuses a header or runs out
 * of sample data, and hands on its guest address as the last error. The width in a text's type has
 * to hold the wording and its closing zero.
 */
#include "streamplayer/stream_source_texts.h"

namespace korvend::streamplayer {

ImageConstant<StreamText<40>> kTextStreamNotWave{"kTextStreamNotWave",
                                                 MakeImageText<40>("Stream: not a RIFF/WAVE file")};
ImageConstant<StreamText<48>> kTextStreamChunkOutside{"kTextStreamChunkOutside",
                                                      MakeImageText<48>("Stream: a chunk reaches past the file")};
ImageConstant<StreamText<56>> kTextStreamFormat{
    "kTextStreamFormat", MakeImageText<56>("Stream: not 16-bit PCM or 4-bit IMA ADPCM")};
// Reported for a count that the header check refuses, and also for a file with more channels than
// the source has.
ImageConstant<StreamText<48>> kTextStreamChannels{"kTextStreamChannels",
                                                  MakeImageText<48>("Stream: channel count not supported")};
ImageConstant<StreamText<48>> kTextStreamRate{"kTextStreamRate",
                                              MakeImageText<48>("Stream: rate outside 8000-48000 Hz")};
// Also covers a block that is too big for the read buffer, which must have room for two.
ImageConstant<StreamText<48>> kTextStreamBlocks{"kTextStreamBlocks",
                                                MakeImageText<48>("Stream: inconsistent block geometry")};
ImageConstant<StreamText<40>> kTextStreamNoData{"kTextStreamNoData", MakeImageText<40>("Stream: no sample data")};
ImageConstant<StreamText<48>> kTextStreamLoop{"kTextStreamLoop",
                                              MakeImageText<48>("Stream: loop outside the sample data")};
// Used when the header check still asks for bytes although the file has ended or the buffer is
// full.
ImageConstant<StreamText<56>> kTextStreamHeaderTooLarge{
    "kTextStreamHeaderTooLarge", MakeImageText<56>("Stream: header incomplete in the read buffer")};
ImageConstant<StreamText<48>> kTextStreamDataMissing{"kTextStreamDataMissing",
                                                     MakeImageText<48>("Stream: sample data ends early")};
// Also reported when the data address is zero or its memory is not committed.
ImageConstant<StreamText<48>> kTextStreamNoDataObject{"kTextStreamNoDataObject",
                                                      MakeImageText<48>("Stream: data object is not a buffer")};
ImageConstant<StreamText<40>> kTextStreamReadFailed{"kTextStreamReadFailed",
                                                    MakeImageText<40>("Stream: the file read failed")};
ImageConstant<StreamText<48>> kTextVoiceNoEngine{"kTextVoiceNoEngine",
                                                 MakeImageText<48>("Voice: no audio engine voice to play")};
ImageConstant<StreamText<48>> kTextVoicePositionNoEngine{
    "kTextVoicePositionNoEngine", MakeImageText<48>("Voice position: no engine object")};
// Levels are attenuations in 0.1 dB: times the scale they are decades of
// amplitude.
ImageConstant<be_f32> kVoiceLevelScale{"kVoiceLevelScale", be_f32{0.005f}};
// Front left, front right, back left, back right, centre.
ImageConstant<std::array<be_u32, 5>> kVoiceChannelIds{
    "kVoiceChannelIds", {be_u32{0}, be_u32{1}, be_u32{2}, be_u32{3}, be_u32{4}}};

// The array is static, so the span stays valid after the call. A constant added above must be
// entered here by hand, or the span leaves it out.
std::span<GuestGlobalBase* const> StreamSourceTextGuestGlobals() {
  static GuestGlobalBase* const globals[] = {
      &kTextStreamNotWave,      &kTextStreamChunkOutside,   &kTextStreamFormat,       &kTextStreamChannels,
      &kTextStreamRate,         &kTextStreamBlocks,         &kTextStreamNoData,       &kTextStreamLoop,
      &kTextStreamHeaderTooLarge, &kTextStreamDataMissing,  &kTextStreamNoDataObject, &kTextStreamReadFailed,
      &kTextVoiceNoEngine,      &kTextVoicePositionNoEngine, &kVoiceLevelScale,       &kVoiceChannelIds};
  return globals;
}

}  // namespace korvend::streamplayer
