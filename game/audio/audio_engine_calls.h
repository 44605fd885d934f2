#pragma once
// The console audio engine and mastering voice the game shares: created on
// the first acquire, released with the last use.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::audio {

struct AudioEngineState {
  be_u32 uses;  // changed only by atomic read-modify-write
  be_u32 engine;
  be_u32 mastering_voice;
  be_u32 mastering_flags;  // the mastering voice's details: flags, channels, rate
  be_u32 mastering_channels;
  be_u32 mastering_rate;
};
KORVEND_RECORD_SIZE(AudioEngineState, 24);
KORVEND_FIELD_AT(AudioEngineState, mastering_channels, 16);

extern GuestGlobal<AudioEngineState> gAudioEngineState;

inline constexpr uint32_t kMasteringVoiceRate = 48000;
inline constexpr uint32_t kAudioEngineProcessor = 0x10;

// 1 when the engine and mastering voice exist after the call (one more use),
// 0 when they could not be made (the use given back).
uint32_t CreateAudioEngineAndVoices();
uint32_t AcquireAudioEngine();
// Drops one use; the last destroys the mastering voice and the engine.
void ReleaseAudioEngine();
void ReleaseAudioEngineIfHeld();
uint32_t GetAudioEngine();
uint32_t GetMasteringVoice();
void EmptyAudioHook();

}  // namespace korvend::audio
