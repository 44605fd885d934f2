#pragma once
// The sound player's pool of 256 cue voices: a last-in first-out free list
// inside the record. A voice stands for one caller's share of a cue; the
// voices of merged requests form a chain headed by the newest.

#include <cstdint>

namespace korvend::audio {

struct CueVoice;
struct SoundPlayer;

// Every voice free again, numbered 0..255 and linked in order.
void ResetVoicePool(uint32_t player);
// 1 when the voice was in use and is free now (the next one handed out),
// else 0.
uint32_t ReleaseVoice(uint32_t player, uint32_t voice);
// Detaches every voice of the chain from `first` on and frees those nobody
// holds; held voices stay handed out with slot 0 and next 0. 1 when the
// chain was walked, 0 for a zero player or voice or a first voice not in use.
uint32_t ReleaseVoiceChain(uint32_t player, uint32_t first);
CueVoice& VoiceAt(uint32_t voice);
// True for the address of one of the pool's voices: the only addresses the
// held-voice operations act on.
bool IsPoolVoice(uint32_t voice);

}  // namespace korvend::audio
