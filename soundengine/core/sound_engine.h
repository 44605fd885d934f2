#pragma once
// The sound engine object: made from a configuration record, it builds
// the engine core, the source stage and the chain route mixer -> output
// mixer -> channel fold stage -> insert connection, and renders that chain
// in blocks of 128 frames into the caller's planes while holding the core's
// locks. Its public operations are in sound_engine_ops.h.

#include "generated/default/be.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

// The interface slots; 20 and 21 are the concrete class's own.
enum SoundEngineSlot : uint32_t {
  kEngineSlotRelease = 0,
  kEngineSlotSetRenderHook = 1,
  kEngineSlotDelete = 2,
  kEngineSlotRender = 3,
  kEngineSlotRestoreReverbDefaults = 4,
  kEngineSlotSetReverbPreDelay = 5,
  kEngineSlotUpdateReverb = 6,
  kEngineSlotSetReverbCombTimes = 7,
  kEngineSlotSetReverbCombBands = 8,
  kEngineSlotSetReverbDecayTime = 9,
  kEngineSlotSetDelayTime = 10,
  kEngineSlotSetDelayParameter = 11,
  kEngineSlotGetCore = 12,
  kEngineSlotSetMixerOption = 13,
  kEngineSlotGetMixerOption = 14,
  kEngineSlotSetOutputChannels = 15,
  kEngineSlotGetOutputChannels = 16,
  kEngineSlotAttachOutputInsert = 17,
  kEngineSlotDetachOutputInsert = 18,
  kEngineSlotGetClockList = 19,
  kEngineSlotInitialize = 20,
  kEngineSlotShutdown = 21,
};
inline constexpr uint32_t kSoundEngineSlotCount = 22;
inline constexpr uint32_t kEngineSourceCapacity = 100;
inline constexpr uint32_t kEngineGroupCount = 2;
inline constexpr uint32_t kMaxEngineGroups = 8;
inline constexpr uint32_t kEngineRenderBlockFrames = 128;

struct SoundEngineConfig {
  be_f32 sampleRate;
  be_u32 objectLimit;
  be_u32 sourceCapacity;
  be_u32 groupCount;
};
KORVEND_RECORD_SIZE(SoundEngineConfig, 16);

struct SoundEngine {
  be_u32 table;
  be_u32 allocator;
  be_u32 core;         // EngineCore
  be_u32 sourceStage;  // SourceStage
  SoundEngineConfig config;
  be_u32 outputLink;         // targets the output stage; the render pulls through it
  be_u32 sourceToMixerLink;  // route mixer -> output mixer
  be_u32 postStage;          // ChannelFoldStage
  be_u32 mixerToPostLink;
  be_u32 postToOutputLink;
  be_u32 outputStage;  // InsertConnection
  be_u32 clockList;    // PositionCursorList
  be_u32 renderHook;   // (phase, frames) around every render, 0 for none
};
KORVEND_RECORD_SIZE(SoundEngine, 64);
KORVEND_FIELD_AT(SoundEngine, outputLink, 32);
KORVEND_FIELD_AT(SoundEngine, renderHook, 60);

// The engine, or 0 with -2 in the result word (a bad configuration field,
// reported once, nothing allocated) or -3 (no memory).
uint32_t CreateSoundEngineWithConfig(uint32_t allocator, uint32_t config, uint32_t resultOut);
// Slot 20: 1, or 0 with -3 and everything made so far released.
uint32_t InitializeSoundEngine(uint32_t engine, uint32_t allocatorA, uint32_t allocatorB, uint32_t resultOut);
// Slot 21: releases every part that exists; safe on a partial engine.
void ShutdownSoundEngine(uint32_t engine);
// Slot 0: Shutdown, then slot 2 with 1.
void ReleaseSoundEngine(uint32_t engine, uint32_t resultOut);
uint32_t DeleteSoundEngine(uint32_t engine, uint32_t flags);
uint32_t GetSoundEngineClockList(uint32_t engine);
uint32_t GetSoundEngineCore(uint32_t engine);
// Slot 3: planeCount planes of frameCount floats from the chain; planes the
// chain did not write, planes from 16 on and a last part block beyond the
// count are handled so that exactly frameCount frames are written; a null
// plane is skipped.
void RenderSoundEngine(uint32_t engine, uint32_t planeCount, uint32_t frameCount, uint32_t planes,
                       uint32_t resultOut);

// Stores the result word when the caller gave one.
void SetEngineResult(uint32_t resultOut, int32_t value);

std::span<const GuestFunctionDef> SoundEngineObjectGuestFunctions();
std::span<GuestGlobalBase* const> SoundEngineObjectGuestGlobals();

}  // namespace korvend::soundengine
