/*
 * Defines the player table and the player layer's shared words, and gathers them in one list.
 */
#include "streamplayer/player_records.h"

namespace korvend::streamplayer {

GuestGlobal<std::array<PlayerRecord, kPlayerCount>> gPlayers{"StreamPlayerTable", PinnedAt{kPlayerTableAddress}};
GuestGlobal<PlayerLayerWords> gPlayerLayer{"StreamPlayerLayerWords", PinnedAt{0x84B414B0}};
GuestGlobal<be_u32> gPlayerPanOverride{"StreamPlayerPanOverride", PinnedAt{0x84B41568}};
GuestGlobal<be_u32> gPlayerClock{"StreamPlayerClock", PinnedAt{0x84B41570}};
// Has no pinned address, unlike the globals above, so it is reached through this object.
GuestGlobal<PlayerEntryScratch> gPlayerScratch{"StreamPlayerEntryScratch"};

// A new global of this file also needs an entry here.
std::span<GuestGlobalBase* const> PlayerGuestGlobals() {
  static GuestGlobalBase* const globals[] = {&gPlayers, &gPlayerLayer, &gPlayerPanOverride, &gPlayerClock,
                                             &gPlayerScratch};
  return globals;
}

}  // namespace korvend::streamplayer
