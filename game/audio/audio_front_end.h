#pragma once
// The game audio front end's start-up and shutdown: the console audio
// engine and mastering voice, the audio stream thread, the sound engine
// with its allocator and work memory, and the stream library, brought up in
// that order. Shutdown takes the stream library down first, then joins the
// stream thread and gives back the engine before the sound engine goes.
//
// Where one of the stream thread, the work memory or the sound engine could
// not be made, the calls through it are skipped: the game runs silent, and
// one warning names what is missing.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::audio {

struct SoundEngineAllocator {
  be_u32 table;
  be_u32 words[2];
};
KORVEND_RECORD_SIZE(SoundEngineAllocator, 12);

struct SoundEngineGlobals {
  SoundEngineAllocator allocator;
  uint8_t pad_0c[4];
  be_u32 unused_words[2];
  be_u32 stream_thread;
  uint8_t pad_1c[4];
  be_u32 allocator_pointer;
  be_u32 sound_engine;
  be_u32 sound_root;
  be_u32 work_memory;  // kept after shutdown frees it
};
KORVEND_RECORD_SIZE(SoundEngineGlobals, 48);
KORVEND_FIELD_AT(SoundEngineGlobals, unused_words, 16);
KORVEND_FIELD_AT(SoundEngineGlobals, stream_thread, 24);
KORVEND_FIELD_AT(SoundEngineGlobals, allocator_pointer, 32);
KORVEND_FIELD_AT(SoundEngineGlobals, work_memory, 44);

extern GuestGlobal<SoundEngineGlobals> gSoundEngineGlobals;
extern GuestGlobal<be_i32> gSoundEngineReleaseStatus;

inline constexpr uint32_t kSoundHeap = 4;
inline constexpr uint32_t kSoundHeapSecond = 5;
inline constexpr int32_t kSoundEngineVoices = 128;
inline constexpr uint32_t kStreamServiceMode = 2;

// Called once by the framework's start-up, which uses no result.
void AudioFrontEndInit();
// Called once by the framework's shutdown.
void AudioFrontEndShutdown();
// Always 1.
uint32_t SoundEngineSetup();
// The stream thread's fill callback: the sound engine renders `frames`
// frames into the planes; answers `frames` whatever the engine reports.
uint32_t SoundEngineRenderCallback(uint32_t engine, uint32_t channels, uint32_t planes, uint32_t frames);

uint32_t AllocSoundMemory(uint32_t allocator, uint32_t size, uint32_t owner_tag, uint32_t alignment);
uint32_t AllocSoundMemoryHeap5(uint32_t allocator, uint32_t size, uint32_t owner_tag, uint32_t alignment);
uint32_t FreeSoundMemory(uint32_t allocator, uint32_t block);
uint32_t AllocStreamMemory(uint32_t context, uint32_t size);
void FreeStreamMemory(uint32_t context, uint32_t block);

}  // namespace korvend::audio
