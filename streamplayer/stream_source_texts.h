/*
 * Declares the texts that stream sources and voices report as errors, with the two tables used for
 * voice levels. Code passes on a constant's guest address, not a host string. As an example of the
 * level scale, 200 steps of 0.1 dB times 0.005 is one decade, a factor of ten in amplitude.
 */
#pragma once
// The stream sources' and voices' error texts in the title image.

#include "generated/default/be.h"
#include "streamplayer/stream_texts.h"

#include <array>

#include <span>

namespace korvend::streamplayer {

extern ImageConstant<StreamText<40>> kTextStreamNotWave;
extern ImageConstant<StreamText<48>> kTextStreamChunkOutside;
extern ImageConstant<StreamText<56>> kTextStreamFormat;
extern ImageConstant<StreamText<48>> kTextStreamChannels;
extern ImageConstant<StreamText<48>> kTextStreamRate;
extern ImageConstant<StreamText<48>> kTextStreamBlocks;
extern ImageConstant<StreamText<40>> kTextStreamNoData;
extern ImageConstant<StreamText<48>> kTextStreamLoop;
extern ImageConstant<StreamText<56>> kTextStreamHeaderTooLarge;
extern ImageConstant<StreamText<48>> kTextStreamDataMissing;
extern ImageConstant<StreamText<48>> kTextStreamNoDataObject;
extern ImageConstant<StreamText<40>> kTextStreamReadFailed;
extern ImageConstant<StreamText<48>> kTextVoiceNoEngine;
extern ImageConstant<StreamText<48>> kTextVoicePositionNoEngine;
// SetVoiceChannelLevel's scale and its table of channel identifiers.
extern ImageConstant<be_f32> kVoiceLevelScale;
// The array's position selects the identifier, so the order of the entries matters.
extern ImageConstant<std::array<be_u32, 5>> kVoiceChannelIds;

std::span<GuestGlobalBase* const> StreamSourceTextGuestGlobals();

}  // namespace korvend::streamplayer
