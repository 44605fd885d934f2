#pragma once
// The voice pool: a fixed set of pool voices made once in a private engine
// heap and lent to sample sounds (free ones first, a busy one of lower
// level stolen when none is free), with a table of every voice's records
// for the engine side and the list of voice requests the bank queues for
// it. Slots: 0 delete, 1 create a voice, 2 dispose of a voice, 3 the voice
// table's alignment, 4 the heap size, 5/6 a lent voice's buffer sizes.

#include "generated/default/be.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"
#include "soundengine/graph/engine_list.h"
#include "soundengine/voices/engine_voice.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

inline constexpr uint32_t kVoicePoolSlotCreateVoice = 1;
inline constexpr uint32_t kVoicePoolSlotDisposeVoice = 2;
inline constexpr uint32_t kVoicePoolSlotTableAlignment = 3;
inline constexpr uint32_t kVoicePoolSlotHeapSize = 4;
inline constexpr uint32_t kVoicePoolSlotBuffer0Size = 5;
inline constexpr uint32_t kVoicePoolSlotBuffer1Size = 6;

// A voice's four record words, as the engine voice pool takes them.
using VoiceTableEntry = EngineVoiceDescriptor;

struct VoicePool {
  be_u32 table;
  be_u32 allocator;
  be_u32 capacity;
  be_u32 voiceTable;  // capacity VoiceTableEntry records
  EngineList requests;
  be_u32 requestCursor;  // the first request, or 0
  be_u32 voices;         // capacity voice words, in creation order
  be_u32 heapBuffer;
  be_u32 heap;
  EngineList freeList;
  EngineList usedList;
  be_u32 callbackRecord;  // announces steals
};
KORVEND_RECORD_SIZE(VoicePool, 72);
KORVEND_FIELD_AT(VoicePool, requestCursor, 28);
KORVEND_FIELD_AT(VoicePool, freeList, 44);
KORVEND_FIELD_AT(VoicePool, callbackRecord, 68);

// What a steal's callback is given: 1, the stealer's notice word and the
// stolen voice's bank word.
struct StealNotice {
  be_u32 one;
  be_u32 noticeWord;
  be_u32 previousBankWord;
};
KORVEND_RECORD_SIZE(StealNotice, 12);

// The request record of a steal: the new sound's level and kind.
inline constexpr uint32_t kStealRequestLevelOffset = 16;
inline constexpr uint32_t kStealRequestKindOffset = 28;
// The owner sound's kind word.
inline constexpr uint32_t kOwnerSoundKindOffset = 60;

uint32_t CreateVoicePool(uint32_t allocator, uint32_t capacity, uint32_t ownerWord, uint32_t poolIndex);
uint32_t CreateBankPool(uint32_t bank, uint32_t allocator, uint32_t capacity, uint32_t ownerWord, uint32_t poolIndex);
uint32_t ConstructVoicePool(uint32_t pool, uint32_t allocator, uint32_t capacity);
uint32_t InitVoicePool(uint32_t pool, uint32_t ownerWord, uint32_t poolIndex);
// Safe on a partly initialised pool.
void CleanUpVoicePool(uint32_t pool);
uint32_t DeleteVoicePool(uint32_t pool, uint32_t flags);
// The first free voice with its two buffers, or 0 (it stays free).
uint32_t AcquirePoolVoice(uint32_t pool, uint32_t a, uint32_t b);
// Back to the end of the free list, its buffers freed, reset.
void ReleasePoolVoice(uint32_t pool, uint32_t voice);
// The last used voice of the request's kind with a lower level, else the
// first with an equal one, or 0.
uint32_t StealPoolVoice(uint32_t pool, uint32_t request, uint32_t a, uint32_t b, uint32_t noticeWord);
void PurgeFinishedRequests(uint32_t pool);
void ResetPoolVoice(uint32_t voice);
void ResetStolenVoice(uint32_t voice);

uint32_t CreatePoolElement(uint32_t pool, uint32_t heap, uint32_t ownerWord, uint32_t poolIndex);
void DestroyPoolElement(uint32_t pool, uint32_t voice);
uint32_t CalcVoicePoolHeapSize(uint32_t pool, uint32_t n);
uint32_t GetVoiceFixedBufferSize(uint32_t pool);
uint32_t GetVoiceRequestBufferSize(uint32_t pool, uint32_t a, uint32_t b);
uint32_t ReturnEight();
void EmptyPoolMethod();

std::span<const GuestFunctionDef> VoicePoolGuestFunctions();
std::span<GuestGlobalBase* const> VoicePoolGuestGlobals();

}  // namespace korvend::soundengine
