#include "streamplayer/multi_track_players.h"

#include "generated/default/guest_pointer.h"

namespace korvend::streamplayer {

GuestGlobal<MultiTrackPlayerTable> gMultiTrackPlayers{"MultiTrackPlayerTable", PinnedAt{0x84B667A0}};

// The stream parsers it steps are filled by nothing yet: there is no work.
uint32_t RunMultiTrackTickService(uint32_t) { return 0; }

void CloseMultiTrackPlayer(uint32_t player) {
  GuestRecord<std::array<uint8_t, kMultiTrackPlayerBytes>>(player)->fill(0);
}

std::span<GuestGlobalBase* const> MultiTrackGuestGlobals() {
  static GuestGlobalBase* const globals[] = {&gMultiTrackPlayers};
  return globals;
}

}  // namespace korvend::streamplayer
