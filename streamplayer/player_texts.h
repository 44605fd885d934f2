/*
 * Declares the message and name texts shared by the player code, so that callers can pass a text's
 * guest address to the error functions. Not all of them report errors: some name the layer and its
 * service handlers.
 */
#pragma once
// The player entries' error texts in the title image.

#include "streamplayer/stream_texts.h"

#include <span>

namespace korvend::streamplayer {

// The size is part of the type, so it must match the definition; changing one means changing both.
extern ImageConstant<StreamText<40>> kTextStopPlayerNull;
extern ImageConstant<StreamText<40>> kTextStatusNull;
extern ImageConstant<StreamText<44>> kTextRateNull;
extern ImageConstant<StreamText<44>> kTextChannelsNull;
extern ImageConstant<StreamText<44>> kTextPanMissingChannel;
extern ImageConstant<StreamText<44>> kTextPanBadChannel;
extern ImageConstant<StreamText<52>> kTextPanNull;
extern ImageConstant<StreamText<44>> kTextVolumeNull;
extern ImageConstant<StreamText<40>> kTextParamANull;
extern ImageConstant<StreamText<40>> kTextParamBNull;
extern ImageConstant<StreamText<40>> kTextFromDataNull;
// Contains a %s, so it has to be formatted with a name before it is shown.
extern ImageConstant<StreamText<36>> kTextEntryWithoutRequest;
extern ImageConstant<StreamText<44>> kTextIndexEntryNull;
extern ImageConstant<StreamText<40>> kTextSetFileNull;
// Stands for a null output address as well as a null player.
extern ImageConstant<StreamText<40>> kTextQueryNull;
extern ImageConstant<StreamText<44>> kTextRepeatNull;
extern ImageConstant<StreamText<40>> kTextReleaseNull;
extern ImageConstant<StreamText<40>> kTextCreateBadArgument;
extern ImageConstant<StreamText<48>> kTextCreateTooSmall;
extern ImageConstant<StreamText<44>> kTextCreateNoRecord;
extern ImageConstant<StreamText<40>> kTextLoopingNull;
extern ImageConstant<StreamText<40>> kTextVoiceStateNull;
// This and the next text tell a null handle from a record that is not in use.
extern ImageConstant<StreamText<40>> kTextLevelNull;
extern ImageConstant<StreamText<44>> kTextLevelNotInUse;
// The layer's own name rather than an error.
extern ImageConstant<StreamText<32>> kTextPlayerLayerId;
extern ImageConstant<StreamText<20>> kTextIdleHandlerName;
extern ImageConstant<StreamText<16>> kTextServerHandlerName;
extern ImageConstant<StreamText<24>> kTextTickHandlerName;
extern ImageConstant<StreamText<48>> kTextPlayersStopExtra;
extern ImageConstant<StreamText<16>> kTextSystemIdleHandlerName;
extern ImageConstant<StreamText<24>> kTextMultiTrackHandlerName;
extern ImageConstant<StreamText<56>> kTextSystemShutdownExtra;
extern ImageConstant<StreamText<40>> kTextNameTooLong;
extern ImageConstant<StreamText<48>> kTextNoPlaybackCore;

// Returns the texts as guest globals, covering each one declared above.
std::span<GuestGlobalBase* const> PlayerTextGuestGlobals();

}  // namespace korvend::streamplayer
