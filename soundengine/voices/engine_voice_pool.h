#pragma once
// The engine voice pool: the engine side's fixed set of engine voices, made
// at once in a private engine heap over the front end's descriptors, and
// the voice sources its voices attach to. Each pass services and retires
// the sources, carries out the front end's queued requests, updates every
// voice and clears its command word.

#include "generated/default/be.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"
#include "soundengine/core/payload_list.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

inline constexpr uint32_t kEngineVoicePoolSlotRelease = 2;
inline constexpr uint32_t kEngineVoicePoolSlotPassStart = 9;
inline constexpr uint32_t kEngineVoicePoolSlotPassEnd = 10;
inline constexpr uint32_t kEngineVoicePoolSlotInit = 11;
inline constexpr uint32_t kEngineVoicePoolSlotCleanup = 12;
inline constexpr uint32_t kEngineVoicePoolSlotHeapSize = 13;
inline constexpr uint32_t kEngineVoicePoolSlotCreateVoice = 14;
inline constexpr uint32_t kEngineVoicePoolSlotFirstRequest = 15;
inline constexpr uint32_t kEngineVoicePoolSlotRequestAt = 16;
inline constexpr uint32_t kEngineVoicePoolSlotRequestDone = 17;

struct EngineVoicePool {
  be_u32 table;
  be_u32 count;
  be_u32 ownerWord;  // every voice's element owner word
  be_u32 allocator;
  be_u32 heap;
  be_u32 heapBuffer;
  be_u32 voices;         // count voice words
  be_u32 requestCursor;  // address of the word holding the first request, or 0
  PayloadList sources;
};
KORVEND_RECORD_SIZE(EngineVoicePool, 52);

// The pool, or 0: no memory (reported, -3) or its init failed (all undone).
uint32_t CreateEngineVoicePool(uint32_t allocator, uint32_t owner, uint32_t count, uint32_t ownerWord,
                               uint32_t descriptors, uint32_t requestCursor);
uint32_t InitEngineVoicePool(uint32_t pool, uint32_t owner, uint32_t descriptors);
uint32_t CreatePoolVoices(uint32_t pool, uint32_t owner, uint32_t descriptors);
void DestroyPoolVoices(uint32_t pool);
// 48 + 160 x count.
uint32_t CalcEngineVoicePoolHeapSize(uint32_t pool);
uint32_t CreatePoolEngineVoice(uint32_t pool, uint32_t owner, uint32_t index, uint32_t descriptor);
void CleanupEngineVoicePool(uint32_t pool);
void ReleaseEngineVoicePool(uint32_t pool);
uint32_t DeleteEngineVoicePool(uint32_t pool, uint32_t flags);
void UpdateEngineVoicePool(uint32_t pool);
// Kinds 0, 1 and 2 are carried out, any other ignored; the request is
// marked finished either way.
void ApplyPoolRequest(uint32_t pool, uint32_t request);
uint32_t AddPoolSource(uint32_t pool, uint32_t id);
uint32_t AddDerivedPoolSource(uint32_t pool, uint32_t id, uint32_t base);
uint32_t FindPoolSource(uint32_t pool, uint32_t id);
uint32_t GetFirstPoolRequest(uint32_t pool);
uint32_t GetPoolRequestAt(uint32_t pool, uint32_t position);
void EmptyEngineVoicePoolStep(uint32_t pool);

std::span<const GuestFunctionDef> EngineVoicePoolGuestFunctions();
std::span<GuestGlobalBase* const> EngineVoicePoolGuestGlobals();

}  // namespace korvend::soundengine
