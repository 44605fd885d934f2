/*
 * Reads and changes two adjacent words. Setting the high bit keeps the other flags, and clearing
 * zeroes the flag word but leaves the stop word alone.
 */
#include "game/play/player_module_flags.h"

namespace korvend::play {

GuestGlobal<be_u32> gPlayerModuleFlags{"PlayerModuleFlags", PinnedAt{0x84ABC3E8}};
GuestGlobal<be_u32> gPlayerModuleStopWord{"PlayerModuleStopWord", PinnedAt{0x84ABC3EC}};

uint32_t PlayerModuleFirstFlag() { return *gPlayerModuleFlags & 1u; }

uint32_t PlayerModuleSecondFlag() { return *gPlayerModuleStopWord & 1u; }

void PlayerModuleSetHighFlag() { *gPlayerModuleFlags = *gPlayerModuleFlags | 0x80u; }

void PlayerModuleClearFlags() { *gPlayerModuleFlags = 0; }

}  // namespace korvend::play
