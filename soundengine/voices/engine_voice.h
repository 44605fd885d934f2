#pragma once
// The engine voice: the engine side of a voice. It shares the state and
// parameter records and the two sample buffers with its front-end pool
// voice (an EngineVoiceDescriptor names them), obeys the front end's
// command bits once per pool pass, builds its playback (two engine heaps
// inside the sample buffers, a span queue, the attachment to a voice
// source, a stream sound) and tears it down, moves the spans, applies the
// parameters and reports its state and play position back. Slots: 0
// disposal, 1/2 the sample buffers, 3 delete, 4 init, 5 clean-up, 6
// alignment, 7 the playback's creation.

#include "generated/default/be.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"
#include "soundengine/core/payload_list.h"
#include "soundengine/voices/voice_element.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

// EngineVoiceState: the state word.
inline constexpr uint32_t kEngineVoiceReset = 0;
inline constexpr uint32_t kEngineVoiceStopped = 1;
inline constexpr uint32_t kEngineVoiceStarting = 2;
inline constexpr uint32_t kEngineVoiceBuffered = 3;
inline constexpr uint32_t kEngineVoiceRunning = 4;

// The command word's bits, written by the front end.
inline constexpr uint32_t kVoiceCommandStart = 0x01;
inline constexpr uint32_t kVoiceCommandStop = 0x02;
inline constexpr uint32_t kVoiceCommandHalt = 0x04;
inline constexpr uint32_t kVoiceCommandLoopOn = 0x08;
inline constexpr uint32_t kVoiceCommandLoopOff = 0x10;
inline constexpr uint32_t kVoiceCommandParams = 0x20;
inline constexpr uint32_t kVoiceCommandReset = 0x80;

// The voice flags byte.
inline constexpr uint8_t kVoiceFlagLoop = 0x01;
inline constexpr uint8_t kVoiceFlagAttached = 0x02;

inline constexpr uint32_t kEngineVoiceSlotPlayback = 7;

// The span queue's queues as the two halves use them: the front end's data
// goes to the playback on queue 1, the playback gives consumed spans back
// on queue 0.
inline constexpr uint32_t kVoiceQueueReturned = 0;
inline constexpr uint32_t kVoiceQueueData = 1;
inline constexpr uint32_t kVoiceQueueJoin = 1;
inline constexpr uint32_t kVoiceQueueNodes = 6;

struct EngineVoiceDescriptor {
  be_u32 stateRecord;
  be_u32 paramRecord;
  be_u32 buffer0;
  be_u32 buffer1;
};
KORVEND_RECORD_SIZE(EngineVoiceDescriptor, 16);

struct EngineVoiceRecord {
  be_u32 allocator;      // of the voice: the pool's heap
  be_u32 listAllocator;  // of the source list's nodes
  be_u32 owner;
  be_u32 pool;
  be_u32 index;
  be_u32 ownerWord;
  be_u32 descriptor;
};
KORVEND_RECORD_SIZE(EngineVoiceRecord, 28);

struct EngineVoice {
  VoiceElement element;
  be_u32 playback;  // a StreamSound, or 0
  be_u32 owner;     // the source stage
  be_u32 pool;
  be_u32 queue;     // the voice's span queue, or 0
  be_u32 index;
  be_u32 heap1;     // in sample buffer 0
  be_u32 heap2;     // in sample buffer 1
  be_u32 status;    // 0 while the playback is not running
  be_u32 frontIndex;
  be_u32 engineIndex;
  be_u32 stateCopy;
  uint8_t flags;
  uint8_t pad[3];
  be_u32 source;  // the attached voice source, or 0
  PayloadList sources;  // the voice sources that reference the voice
};
KORVEND_RECORD_SIZE(EngineVoice, 112);
KORVEND_FIELD_AT(EngineVoice, status, 68);
KORVEND_FIELD_AT(EngineVoice, stateCopy, 80);
KORVEND_FIELD_AT(EngineVoice, sources, 92);

// The voice, or 0: no memory (reported, -3) or its init failed.
uint32_t NewEngineVoice(uint32_t record);
uint32_t ConstructEngineVoice(uint32_t block, uint32_t record);
uint32_t DeleteEngineVoice(uint32_t voice, uint32_t flags);
uint32_t InitEngineVoice(uint32_t voice);
void CleanupEngineVoice(uint32_t voice);
// Slot 0: the playback torn down, then slot 5 and slot 3 with flag 1.
void DisposeEngineVoice(uint32_t voice);
uint32_t CreateEngineVoicePlayback(uint32_t voice);
// State 2 (Starting), or 1 (Stopped) with everything torn down.
void StartEngineVoice(uint32_t voice);
void ResetEngineVoice(uint32_t voice);
void UpdateEngineVoice(uint32_t voice);
uint32_t AddVoiceSourceReference(uint32_t voice, uint32_t source);
void RemoveVoiceSourceReference(uint32_t voice, uint32_t source);
uint32_t CalcEngineVoiceBuffer0Size();
uint32_t CalcEngineVoiceBuffer1Size(uint32_t count, uint32_t kind);

std::span<const GuestFunctionDef> EngineVoiceGuestFunctions();
std::span<GuestGlobalBase* const> EngineVoiceGuestGlobals();

}  // namespace korvend::soundengine
