#pragma once
// The player layer's internal operations, run with the library lock held:
// stopping a player and releasing its playback, beginning playback on a data
// object, starting a player's read of a resolved file range, and applying a
// channel's pan.

#include <cstdint>

namespace korvend::streamplayer {

void StopPlayerCore(uint32_t handle);
void ReleasePlayerPlayback(uint32_t handle);
void BeginPlayerPlayback(uint32_t handle, uint32_t data);
void StartPlayerRead(uint32_t handle, uint32_t file_name, uint32_t open_param, int32_t first_sector,
                     int32_t sectors);
void SetPlayerChannelPanCore(uint32_t handle, int32_t channel, int32_t pan);

}  // namespace korvend::streamplayer
