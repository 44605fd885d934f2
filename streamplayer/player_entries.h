#pragma once
// The player handle entries. Each takes the library lock, tests its handle
// (a null one is reported and the action skipped, with 255 for a byte
// result and -1 for a word result), acts on the record and leaves the lock.

#include <cstdint>

namespace korvend::streamplayer {

void StopPlayer(uint32_t handle);
uint32_t GetPlayerStatus(uint32_t handle);
void SetPlayerFile(uint32_t handle, uint32_t name);
void SetPlayerIndexEntry(uint32_t handle, int32_t slot, int32_t entry);
void StartPlayerFromData(uint32_t handle, uint32_t data);
void SetPlayerVolume(uint32_t handle, int32_t volume);
void SetPlayerChannelPan(uint32_t handle, int32_t channel, int32_t pan);
void SetPlayerLooping(uint32_t handle, uint32_t flag);
void SetPlayerVoiceState(uint32_t handle, uint32_t flag);
void SetPlayerVoiceParamA(uint32_t handle, uint32_t first, uint32_t second);
void SetPlayerVoiceParamB(uint32_t handle, uint32_t first, uint32_t second);
int32_t GetPlayerSourceRate(uint32_t handle);
int32_t GetPlayerChannelCount(uint32_t handle);
void SetPlayerCreationParameter(uint32_t value);
// Defined with the positions.
void SetPlayerRepeat(uint32_t handle, uint32_t flag);

}  // namespace korvend::streamplayer
