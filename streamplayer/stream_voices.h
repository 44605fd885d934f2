#pragma once
// Stream voices on the audio engine: while it plays, a voice's engine
// object (+36) holds one mono source voice per channel at the source's rate,
// fed with the channel targets' halves. Attenuations are in 0.1 dB (gain
// 10^(a/200), -960 and below silent); pans run from -15 (left) to 15
// (right) at equal power. The other voice operations are declared with the
// playback operations.

#include <cstdint>

namespace korvend::streamplayer {

// Makes the engine voices for a playback of `channels` channels at `rate`;
// false (reported) without an engine object or when the engine refuses.
bool OpenStreamVoiceOutput(uint32_t voice, uint32_t channels, uint32_t rate);
// Queues half `half` (its first `bytes` bytes) of every channel target.
void SubmitStreamVoiceHalf(uint32_t voice, uint32_t half, uint32_t bytes);
// Starts every channel in one mixer pull (unless the voice is held).
void PlayStreamVoice(uint32_t voice);
// The halves queued and not yet played; 0 without engine voices.
uint32_t StreamVoiceHalvesQueued(uint32_t voice);
bool StreamVoiceOpen(uint32_t voice);
// Destroys the engine voices; the engine object stays.
void CloseStreamVoiceOutput(uint32_t voice);

int64_t GetStreamVoicePlayPosition(uint32_t voice);
void SetStreamVoicePlayPosition(uint32_t voice, int64_t position);

}  // namespace korvend::streamplayer
