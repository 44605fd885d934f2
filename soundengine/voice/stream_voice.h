#pragma once
// The streamed voice: creation from a StreamVoiceArgs record, the chain of
// units it holds (reader -> envelope -> filter bank -> resampler -> start
// delay -> pause), the decoder chosen by the stream mode with one byte ring
// per channel, its registration as a route of the engine's route mixer, its
// release, the end-of-stream test the reader runs after every read, and the
// setters the sound definitions use.

#include "generated/default/be.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

// Stream coding modes.
inline constexpr uint32_t kStreamModeBlock = 0;
inline constexpr uint32_t kStreamModeFrame = 1;
inline constexpr uint32_t kStreamModePcm = 2;

// A voice's channel rings: 1,024 bytes (256 floats), mirror word 512.
inline constexpr uint32_t kChannelRingBytes = 1024;
inline constexpr uint32_t kChannelRingMirror = 512;
inline constexpr uint32_t kStreamRingAlignment = 4;

// The engine record a voice reads: its output rate and its route mixer.
inline constexpr uint32_t kEngineOutputRateOffset = 12;
inline constexpr uint32_t kEngineRouteMixerOffset = 96;

struct StreamVoiceArgs {
  be_u32 engine;
  be_u32 owner;          // the voice, its reader and its links
  be_u32 workAllocator;  // the channel rings and the decoder
  be_u32 name;
  be_u32 channels;  // 0 to 8
  be_f32 sourceRate;
  be_u32 inputRing;
  be_u32 slotWord;     // kept beside the route in the route mixer
  be_u32 playingWord;  // cleared when the voice finishes
  be_u32 mode;         // kStreamMode*
  be_u32 words[2];     // the creator's; not read
};
KORVEND_RECORD_SIZE(StreamVoiceArgs, 48);

// The voice, or 0: no memory (reported, -3) or its init failed (everything
// it made released, the voice freed).
uint32_t CreateStreamVoice(uint32_t args);
uint32_t ConstructStreamVoice(uint32_t voice, uint32_t args);
// 1, or 0 with everything made so far released. More than 8 channels are
// refused before any ring is made (reported, -2).
uint32_t InitStreamVoice(uint32_t voice, uint32_t args);
// Safe on a partly initialised voice; frees the reader and the links only
// (the rings and the decoder live in the stream's work memory).
void ReleaseStreamVoiceParts(uint32_t voice);
void DestructStreamVoice(uint32_t voice);
uint32_t DeleteStreamVoice(uint32_t voice, uint32_t flags);
void DestroyStreamVoice(uint32_t voice);

// 1 when the envelope has finished, or the input has ended and both the
// first channel ring (less than one float) and the input ring are empty.
uint32_t IsStreamVoiceFinished(uint32_t voice);
// The reader's after-read callback: a finished voice stops its decoder and
// clears its play state and the playing word.
void StopFinishedStreamVoice(uint32_t voice, uint32_t block);
// The reader's before-read callback.
void ForwardVoiceDataEvent(uint32_t voice, uint32_t block);

// Ramps while playing and not paused, else sets at once.
void SetStreamVoiceVolume(uint32_t voice, float volume);
void SetStreamVoiceMixGain(uint32_t voice, uint32_t row, uint32_t column, float gain);
// Stores the level raised to at least 0.
void SetStreamVoiceSendLevel(uint32_t voice, uint32_t index, float level);
// The loop word the engine voice keeps in step with its loop and attachment
// flags; store-only: nothing in the voice reads it.
uint32_t GetStreamVoiceLoop(uint32_t voice);
void SetStreamVoiceLoop(uint32_t voice, uint32_t value);

// The reader, or 0: null rings, a null ring among the first `count`, or no
// before-read callback (reported, -2); no memory (reported, -3).
uint32_t CreateChannelReader(uint32_t owner, uint32_t name, uint32_t format, uint32_t count, uint32_t rings,
                             uint32_t beforeRead, uint32_t afterRead, float rate, uint32_t context);
void DoNothingVoiceMethod();

uint32_t StreamVoiceTable();

std::span<const GuestFunctionDef> StreamVoiceGuestFunctions();
std::span<GuestGlobalBase* const> StreamVoiceGuestGlobals();

}  // namespace korvend::soundengine
