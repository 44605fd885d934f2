/*
 * Defines the messages that the multi-track player operations report, each bound to a fixed place
 * in the title image, and lists them for code that handles guest globals as a group.
 */
#include "streamplayer/multi_track_texts.h"

namespace korvend::streamplayer {

// The sizes follow from the image layout: each text begins where the one before it ends. This one
// takes 56 bytes, which is exactly the distance to kTextByteRateNull, so a changed size no longer
// matches the pinned places.
ImageConstant<StreamText<56>> kTextAlignNull{"kTextAlignNull", PinnedAt{0x82106D0C},
                                             MakeImageText<56>("Multi-track align: null player")};
ImageConstant<StreamText<60>> kTextByteRateNull{"kTextByteRateNull", PinnedAt{0x82106D44},
                                                MakeImageText<60>("Multi-track byte rate: null player")};
ImageConstant<StreamText<72>> kTextTooManyTracks{
    "kTextTooManyTracks", PinnedAt{0x82106D80},
    MakeImageText<72>("Multi-track start: the stream has more tracks than the player")};
ImageConstant<StreamText<40>> kTextStopMultiTrackNull{"kTextStopMultiTrackNull", PinnedAt{0x82106DC8},
                                                      MakeImageText<40>("Multi-track stop: null player")};
ImageConstant<StreamText<64>> kTextMultiTrackLooped{"kTextMultiTrackLooped", PinnedAt{0x82106DF0},
                                                    MakeImageText<64>("Multi-track loop: every track starts again")};
ImageConstant<StreamText<40>> kTextCloseMultiTrackNull{"kTextCloseMultiTrackNull", PinnedAt{0x82106E30},
                                                       MakeImageText<40>("Multi-track close: null player")};
ImageConstant<StreamText<64>> kTextContinuousWithoutPlayer{
    "kTextContinuousWithoutPlayer", PinnedAt{0x82106E58},
    MakeImageText<64>("Multi-track start: continuous stream without a first track")};

std::span<GuestGlobalBase* const> MultiTrackTextGuestGlobals() {
  // The array is static because the returned span only points at it. A text added above has to be
  // entered here as well, or callers of this function do not see it.
  static GuestGlobalBase* const globals[] = {&kTextAlignNull,          &kTextByteRateNull,     &kTextTooManyTracks,
                                             &kTextStopMultiTrackNull, &kTextMultiTrackLooped, &kTextCloseMultiTrackNull,
                                             &kTextContinuousWithoutPlayer};
  return globals;
}

}  // namespace korvend::streamplayer
