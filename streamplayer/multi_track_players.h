#pragma once
// The multi-track player table (4 records of 704 bytes) as far as the player
// system's set-up and shutdown need it: its tick service and the close of a
// record. Nothing opens a multi-track player yet.

#include "generated/default/guest_global.h"

#include <array>
#include <cstdint>
#include <span>

namespace korvend::streamplayer {

inline constexpr uint32_t kMultiTrackPlayerCount = 4;
inline constexpr uint32_t kMultiTrackPlayerBytes = 704;

using MultiTrackPlayerTable = std::array<std::array<uint8_t, kMultiTrackPlayerBytes>, kMultiTrackPlayerCount>;
extern GuestGlobal<MultiTrackPlayerTable> gMultiTrackPlayers;

uint32_t RunMultiTrackTickService(uint32_t context);
void CloseMultiTrackPlayer(uint32_t player);

std::span<GuestGlobalBase* const> MultiTrackGuestGlobals();

}  // namespace korvend::streamplayer
