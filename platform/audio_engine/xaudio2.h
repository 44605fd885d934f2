#pragma once
// The console audio engine's guest face: XAudio2Create and the engine and
// voice objects whose class tables the title calls through.
//
// Class table slots (the title's interface order; an unlisted slot is empty):
//   engine:        1 AddRef, 2 Release, 8 CreateSourceVoice, 10 CreateMasteringVoice
//   every voice:   0 GetVoiceDetails, 11 SetVolume, 12 GetVolume,
//                  13 SetChannelVolumes, 16 SetOutputMatrix, 18 DestroyVoice
//   source voices: 19 Start, 20 Stop, 21 SubmitSourceBuffer,
//                  22 FlushSourceBuffers, 25 GetState, 26 SetFrequencyRatio
// GetState writes {current buffer context, buffers queued, 64-bit samples
// played}. Results are 0 or negative (engine.h). One engine lives at a time.

#include "generated/default/be.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"
#include "generated/default/guest_pointer.h"
#include "platform/audio_engine/engine.h"

#include <cstdint>
#include <span>

namespace korvend::audio_engine {

inline constexpr uint32_t kEngineSlotRelease = 2;
inline constexpr uint32_t kEngineSlotCreateSourceVoice = 8;
inline constexpr uint32_t kEngineSlotCreateMasteringVoice = 10;
inline constexpr uint32_t kVoiceSlotGetVoiceDetails = 0;
inline constexpr uint32_t kVoiceSlotSetVolume = 11;
inline constexpr uint32_t kVoiceSlotGetVolume = 12;
inline constexpr uint32_t kVoiceSlotSetChannelVolumes = 13;
inline constexpr uint32_t kVoiceSlotSetOutputMatrix = 16;
inline constexpr uint32_t kVoiceSlotDestroyVoice = 18;
inline constexpr uint32_t kSourceSlotStart = 19;
inline constexpr uint32_t kSourceSlotStop = 20;
inline constexpr uint32_t kSourceSlotSubmitSourceBuffer = 21;
inline constexpr uint32_t kSourceSlotFlushSourceBuffers = 22;
inline constexpr uint32_t kSourceSlotGetState = 25;
inline constexpr uint32_t kSourceSlotSetFrequencyRatio = 26;

// Writes the engine object's guest address to `engine`; 0 or negative (a
// second live engine, or the test switch below).
int32_t XAudio2Create(GuestPtr<be_u32> engine, uint32_t flags, uint32_t processor);
// For tests: while set, XAudio2Create refuses.
void SetEngineCreationRefused(bool refused);

// The live engine's host side (null without one), and the host voice index
// of a guest voice object (kNoVoice for anything else).
Engine* LiveEngine();
uint32_t VoiceIndexOf(uint32_t voice_object);

// The host side's refill hook and pulled blocks (engine.h) of a guest
// source voice object: kResultInvalidCall without a live engine or for
// anything but a source voice.
int32_t SetSourceVoiceRefill(uint32_t voice_object, RefillHook hook, uint32_t context);
int32_t SubmitPulledBlock(uint32_t voice_object, const uint8_t* data, uint32_t bytes);

std::span<const GuestFunctionDef> AudioEngineGuestFunctions();
std::span<GuestGlobalBase* const> AudioEngineGuestGlobals();

}  // namespace korvend::audio_engine
