#pragma once
// The slots' per-frame update (stop requests, fades, progress, the end of a
// stream, failed players), their volume and the level conversions to the
// stream player's attenuation (tenths of a decibel, 0 full, -960 silent).

#include <cstdint>

namespace korvend::audio {

struct SoundSlot;

constexpr int32_t kSilentAttenuation = -960;

// Fade modes, as bits.
enum SoundSlotFadeMode : int32_t {
  kFadeIn = 1,
  kFadeOut = 2,
  kFadeThenStop = 4,
};

// 1 when the id's slot is in use and took the volume, else 0.
uint32_t SetSoundSlotVolume(int32_t id, float volume);
void ApplySlotVolume(uint32_t slot, float volume);
// The attenuation of a linear volume: -340 + 340 x volume, silent below the floor.
int32_t VolumeToAttenuation(float volume);
int32_t AmplitudeToAttenuation(float amplitude);
// Length and delay in frames. 1 when a fade was set up.
uint32_t FadeSoundSlot(int32_t id, int32_t length, int32_t delay, int32_t mode);
void UpdateSoundSlots(uint32_t table);

}  // namespace korvend::audio
