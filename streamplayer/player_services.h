#pragma once
// The player layer's service handlers (reached through the library's
// service kinds 2, 4 and 5), its formatted-message hook, and the entry that
// sets the level of one of a player's output channels.

#include <cstdint>

namespace korvend::streamplayer {

uint32_t RunPlayerTickService(uint32_t context);
uint32_t RunServerPassService(uint32_t context);
uint32_t RunIdleServiceKind(uint32_t context);
void RecordStreamMessage(uint32_t context, uint32_t message);
void SetPlayerChannelLevel(uint32_t handle, uint32_t reserved, int32_t channel, int32_t level);

}  // namespace korvend::streamplayer
