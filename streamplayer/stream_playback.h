#pragma once
// The operations on the library's playback objects that the player layer
// drives: stream sources (format and decoding), voices on the audio engine,
// read pumps, companions and the per-player service with its library ticks.
// No header is checked and no voice reaches the engine yet: a source's
// format stays empty (its accessors answer 0), a voice keeps the settings it
// is given, and the per-player service fails a player that asks to start
// (status 6) instead of leaving it waiting for sound that cannot come.

#include <cstdint>

namespace korvend::streamplayer {

// Sources.
void ResetStreamSource(uint32_t source);
void SetStreamSourceData(uint32_t source, uint32_t data);
void RestartStreamSource(uint32_t source);
void SetStreamSourceLoop(uint32_t source, uint32_t flag);
int32_t GetStreamSourceRate(uint32_t source);
int32_t GetStreamSourceChannels(uint32_t source);
int32_t GetStreamSourceVolumeOffset(uint32_t source);
int32_t GetStreamSourcePanOffset(uint32_t source);
int32_t GetStreamSourcePosition(uint32_t source);
int32_t GetStreamSourceDataStart(uint32_t source);
int32_t GetStreamSourceDataEnd(uint32_t source);
int32_t GetStreamSourceBits(uint32_t source);

// Voices.
void StopStreamVoice(uint32_t voice);
void StopStreamVoiceIf(uint32_t voice, uint32_t word);
void FlushStreamVoice(uint32_t voice, uint32_t word);
void SetStreamVoiceVolume(uint32_t voice, int32_t attenuation);
void SetStreamVoiceChannelPan(uint32_t voice, int32_t channel, int32_t pan);
void SetStreamVoiceState(uint32_t voice, uint32_t flag);
void SetVoiceChannelLevel(uint32_t voice, uint32_t reserved, int32_t channel, int32_t level);
void StreamVoiceParamA(uint32_t voice, uint32_t first, uint32_t second);
void StreamVoiceParamB(uint32_t voice, uint32_t first, uint32_t second);
void GetStreamVoicePosition(uint32_t voice, uint32_t position_out, uint32_t rate_out);

// Read pumps, companions and parsers.
void StopStreamReadPump(uint32_t pump);
void StartStreamCompanion(uint32_t companion);
void ReleaseStreamCompanion(uint32_t companion);
void StopStreamParser(uint32_t parser);

// The service pass's library work.
void RunLibraryTickPass();
void RunStreamLibraryTick();
void FinishStreamLibraryTick();
void ServiceStreamPlayer(uint32_t handle);

}  // namespace korvend::streamplayer
