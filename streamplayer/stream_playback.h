#pragma once
// The operations on the library's playback objects that the player layer
// drives: stream sources (format and decoding, stream_sources.cpp), voices
// on the audio engine (stream_voices.cpp), read pumps (read_pumps.cpp),
// companions and the per-player service with its library ticks
// (stream_playback.cpp). A source's accessors answer 0 until its header has
// been checked.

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

// Voices. A voice made while the library has an engine gets an engine
// object (+36), which its destruction releases.
void AttachStreamVoiceOutput(uint32_t voice);
void ReleaseStreamVoiceOutput(uint32_t voice);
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

// Read pumps and companions (a companion is stopped by StopStreamParser).
void StopStreamReadPump(uint32_t pump);
void StartStreamCompanion(uint32_t companion);
void ReleaseStreamCompanion(uint32_t companion);

// The service pass's library work.
void RunLibraryTickPass();
void RunStreamLibraryTick();
void FinishStreamLibraryTick();
void ServiceStreamPlayer(uint32_t handle);

}  // namespace korvend::streamplayer
