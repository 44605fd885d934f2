/*
 * Defines the texts that the player code records or reports on bad calls, and the names of its
 * layer and handlers. Each text has a fixed size, and most are also pinned to an image address.
 * Many pinned texts lie back to back, so a text's size and address belong together.
 * PlayerTextGuestGlobals lists all of them.
 */
#include "streamplayer/player_texts.h"

namespace korvend::streamplayer {

// Recorded by StopPlayerCore. Its 40 bytes run from 0x82106354 up to 0x8210637C, where the next
// text starts, so a larger size would overlap it.
ImageConstant<StreamText<40>> kTextStopPlayerNull{"kTextStopPlayerNull", PinnedAt{0x82106354},
                                                  MakeImageText<40>("Stop player: null player")};
// Ends at 0x821063A4, the address of kTextQueryNull further down: the definitions are not fully in
// address order.
ImageConstant<StreamText<40>> kTextStatusNull{"kTextStatusNull", PinnedAt{0x8210637C},
                                              MakeImageText<40>("Player status: null player")};
ImageConstant<StreamText<44>> kTextRateNull{"kTextRateNull", PinnedAt{0x821063CC},
                                            MakeImageText<44>("Player source rate: null player")};
ImageConstant<StreamText<44>> kTextChannelsNull{"kTextChannelsNull", PinnedAt{0x821063F8},
                                                MakeImageText<44>("Player channel count: null player")};
// Recorded when the channel is 0 or 1 but the player has fewer channels, for example channel 1 on
// a one-channel player. The pan has been stored by then.
ImageConstant<StreamText<44>> kTextPanMissingChannel{"kTextPanMissingChannel", PinnedAt{0x82106424},
                                                     MakeImageText<44>("Player pan: no such channel")};
// Recorded before anything is stored, since the channel would otherwise index past the two pans.
ImageConstant<StreamText<44>> kTextPanBadChannel{"kTextPanBadChannel", PinnedAt{0x82106450},
                                                 MakeImageText<44>("Player pan: channel not 0 or 1")};
// Takes 52 bytes, more than its neighbours, and so reaches exactly to kTextVolumeNull at
// 0x821064B0.
ImageConstant<StreamText<52>> kTextPanNull{"kTextPanNull", PinnedAt{0x8210647C},
                                           MakeImageText<52>("Player pan: null player")};
ImageConstant<StreamText<44>> kTextVolumeNull{"kTextVolumeNull", PinnedAt{0x821064B0},
                                              MakeImageText<44>("Player volume: null player")};
ImageConstant<StreamText<40>> kTextParamANull{"kTextParamANull", PinnedAt{0x82106508},
                                              MakeImageText<40>("Player voice parameter A: null player")};
ImageConstant<StreamText<40>> kTextParamBNull{"kTextParamBNull", PinnedAt{0x82106530},
                                              MakeImageText<40>("Player voice parameter B: null player")};
// The wording uses 37 characters, which with an ending zero leaves 2 of the 40 bytes free.
ImageConstant<StreamText<40>> kTextFromDataNull{"kTextFromDataNull", PinnedAt{0x82106604},
                                                MakeImageText<40>("Player from data: null player or data")};
// A format with one %s for the entry's name. A name of 15 characters makes the result 41
// characters long, more than these 36 bytes, so the formatted text needs a buffer of its own.
ImageConstant<StreamText<36>> kTextEntryWithoutRequest{"kTextEntryWithoutRequest", PinnedAt{0x8210662C},
                                                       MakeImageText<36>("No read request for entry %s")};
ImageConstant<StreamText<44>> kTextIndexEntryNull{"kTextIndexEntryNull", PinnedAt{0x82106650},
                                                  MakeImageText<44>("Player bank entry: null player")};
ImageConstant<StreamText<40>> kTextSetFileNull{"kTextSetFileNull", PinnedAt{0x8210667C},
                                               MakeImageText<40>("Player file: null player or name")};
// Covers three causes at once: a null handle, a null position output or a null rate output. Its 38
// characters and an ending zero leave one byte free, so there is hardly room for longer wording.
ImageConstant<StreamText<40>> kTextQueryNull{"kTextQueryNull", PinnedAt{0x821063A4},
                                             MakeImageText<40>("Player position: null player or output")};
// Recorded by SetPlayerRepeat, which then leaves the repeat flag and the loop position alone.
ImageConstant<StreamText<44>> kTextRepeatNull{"kTextRepeatNull", PinnedAt{0x821064DC},
                                              MakeImageText<44>("Player repeat: null player")};
ImageConstant<StreamText<40>> kTextReleaseNull{"kTextReleaseNull", PinnedAt{0x82106558},
                                               MakeImageText<40>("Release player: null player")};
ImageConstant<StreamText<40>> kTextCreateBadArgument{"kTextCreateBadArgument", PinnedAt{0x82106580},
                                                     MakeImageText<40>("Create player: bad argument")};
// Its 48 bytes end at 0x821065D8, where kTextCreateNoRecord begins.
ImageConstant<StreamText<48>> kTextCreateTooSmall{"kTextCreateTooSmall", PinnedAt{0x821065A8},
                                                  MakeImageText<48>("Create player: memory block too small")};
ImageConstant<StreamText<44>> kTextCreateNoRecord{"kTextCreateNoRecord", PinnedAt{0x821065D8},
                                                  MakeImageText<44>("Create player: no free player")};
// This text and the next have no pinned address, so their sizes are not tied to a neighbour in the
// image. SetPlayerChannelLevel reports them.
ImageConstant<StreamText<40>> kTextLevelNull{"kTextLevelNull", MakeImageText<40>("Player channel level: null player")};
ImageConstant<StreamText<44>> kTextLevelNotInUse{"kTextLevelNotInUse",
                                                 MakeImageText<44>("Player channel level: player not in use")};
// From here on the pinned texts include names as well as messages, and their addresses leave gaps:
// this one ends at 0x82106BF8, while the next starts at 0x82106C28.
ImageConstant<StreamText<32>> kTextPlayerLayerId{"kTextPlayerLayerId", PinnedAt{0x82106BD8},
                                                 MakeImageText<32>("Stream player layer")};
// The idle, server and tick names are packed together: 20 bytes lead to 0x82106C3C and 16 more to
// 0x82106C4C.
ImageConstant<StreamText<20>> kTextIdleHandlerName{"kTextIdleHandlerName", PinnedAt{0x82106C28},
                                                   MakeImageText<20>("player idle")};
ImageConstant<StreamText<16>> kTextServerHandlerName{"kTextServerHandlerName", PinnedAt{0x82106C3C},
                                                     MakeImageText<16>("server pass")};
ImageConstant<StreamText<24>> kTextTickHandlerName{"kTextTickHandlerName", PinnedAt{0x82106C4C},
                                                   MakeImageText<24>("player tick")};
ImageConstant<StreamText<48>> kTextPlayersStopExtra{"kTextPlayersStopExtra", PinnedAt{0x82106C88},
                                                    MakeImageText<48>("Stream players stopped more than started")};
// Its 16 bytes hold 11 characters and end at 0x82106ED8, right where the multi-track name starts.
ImageConstant<StreamText<16>> kTextSystemIdleHandlerName{"kTextSystemIdleHandlerName", PinnedAt{0x82106EC8},
                                                         MakeImageText<16>("system idle")};
ImageConstant<StreamText<24>> kTextMultiTrackHandlerName{"kTextMultiTrackHandlerName", PinnedAt{0x82106ED8},
                                                         MakeImageText<24>("multi-track tick")};
// Not pinned, unlike kTextPlayersStopExtra, the similar message for the players' own count.
ImageConstant<StreamText<56>> kTextSystemShutdownExtra{
    "kTextSystemShutdownExtra", MakeImageText<56>("Stream player system shut down more than set up")};
// Texts of the checks the two unchecked entries and the name copy gained.
ImageConstant<StreamText<40>> kTextLoopingNull{"kTextLoopingNull", MakeImageText<40>("Player looping: null player")};
ImageConstant<StreamText<40>> kTextVoiceStateNull{"kTextVoiceStateNull",
                                                  MakeImageText<40>("Player voice state: null player")};
// Not pinned, like the two texts before it and the one after it.
ImageConstant<StreamText<40>> kTextNameTooLong{"kTextNameTooLong", MakeImageText<40>("Player file: name too long")};
ImageConstant<StreamText<48>> kTextNoPlaybackCore{"kTextNoPlaybackCore",
                                                  MakeImageText<48>("Player: the library cannot play streams yet")};

// The array is static, so the returned span stays valid after the call. It follows neither address
// nor definition order; a new text needs an entry here as well as its definition and its
// declaration in the header.
std::span<GuestGlobalBase* const> PlayerTextGuestGlobals() {
  static GuestGlobalBase* const globals[] = {
      &kTextStopPlayerNull, &kTextStatusNull,      &kTextRateNull,           &kTextChannelsNull,
      &kTextPanMissingChannel, &kTextPanBadChannel, &kTextPanNull,           &kTextVolumeNull,
      &kTextParamANull,     &kTextParamBNull,      &kTextFromDataNull,       &kTextEntryWithoutRequest,
      &kTextIndexEntryNull, &kTextSetFileNull,     &kTextLoopingNull,        &kTextVoiceStateNull,
      &kTextQueryNull,      &kTextRepeatNull,      &kTextReleaseNull,        &kTextCreateBadArgument,
      &kTextCreateTooSmall, &kTextCreateNoRecord,
      &kTextLevelNull,      &kTextLevelNotInUse,   &kTextPlayerLayerId,      &kTextIdleHandlerName,
      &kTextServerHandlerName, &kTextTickHandlerName, &kTextPlayersStopExtra, &kTextSystemIdleHandlerName,
      &kTextMultiTrackHandlerName, &kTextSystemShutdownExtra,
      &kTextNameTooLong,    &kTextNoPlaybackCore};
  return globals;
}

}  // namespace korvend::streamplayer
