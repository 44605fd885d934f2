/*
 * Declares the multi-track message texts and the function that returns them as one list of guest
 * globals.
 */
#pragma once
// The multi-track player operations' texts in the title image.

#include "streamplayer/stream_texts.h"

#include <span>

namespace korvend::streamplayer {

// The number is part of the type, so it must equal the one in the definition.
extern ImageConstant<StreamText<56>> kTextAlignNull;
extern ImageConstant<StreamText<60>> kTextByteRateNull;
extern ImageConstant<StreamText<72>> kTextTooManyTracks;
extern ImageConstant<StreamText<40>> kTextStopMultiTrackNull;
extern ImageConstant<StreamText<64>> kTextMultiTrackLooped;
extern ImageConstant<StreamText<40>> kTextCloseMultiTrackNull;
extern ImageConstant<StreamText<64>> kTextContinuousWithoutPlayer;

std::span<GuestGlobalBase* const> MultiTrackTextGuestGlobals();

}  // namespace korvend::streamplayer
