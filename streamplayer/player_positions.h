#pragma once
// How far a stream player has played, and the loop position a player keeps
// when it stops repeating.

#include <cstdint>

namespace korvend::streamplayer {

void QueryPlayerPosition(uint32_t handle, uint32_t position_out, uint32_t rate_out);
void QueryPlayerPositionCore(uint32_t handle, uint32_t position_out, uint32_t rate_out);
int32_t GetPlayerPlaybackPosition(uint32_t handle, uint32_t position_out, uint32_t rate_out);

}  // namespace korvend::streamplayer
