#pragma once
// The group voice: one playing sound of a voice group. It registers with
// the sound's bank object, schedules its timed events (a level step and a
// delayed start), creates the sample sound that plays the data and reports
// every change of its state to the sound manager's state counters. A voice
// whose start is delayed keeps a private copy of its curve target and
// creates its sample sound only once the delay has run out.
// Slots: 0 disposal, 1 parameter push, 2 delayed copy refresh, 3 delete,
// 4 init, 5 release, 6 sample sound creation, 7 sample sound disposal.

#include "generated/default/be.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"
#include "soundengine/graph/engine_list.h"
#include "soundengine/groups/curve_target.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

enum class GroupVoiceState : uint32_t {
  Idle = 0,
  Starting = 1,
  Playing = 2,
  StopRequested = 3,
  HaltRequested = 4,
  Finished = 5,
  Delayed = 6,
  DelayedSoundCreated = 7,
  SoundFault = 8,
};

inline constexpr uint32_t kGroupVoiceNameCapacity = 128;

struct GroupVoice {
  be_u32 table;
  EngineListNode node;  // on the voice group's active or pending list
  be_u32 unused12;
  be_u32 owner;         // +4 allocator, +60 voice context, +64 engine clock
  be_u32 tag;
  be_u32 bank;          // 0 after DetachBoundObject
  be_u32 sound;         // the sample sound, 0 until created
  be_u32 state;         // GroupVoiceState
  be_u32 firstId;
  be_u32 secondId;
  be_u32 thirdId;
  be_u32 fourthId;
  EngineList events;    // timed events, linked through their +8
  be_u32 dataRecord;
  be_i32 levelStep;
  char name[kGroupVoiceNameCapacity];
  be_u32 manager;       // the sound manager
  be_u32 delayedCopy;   // a 944-byte copy of the curve target, or 0
};
KORVEND_RECORD_SIZE(GroupVoice, 208);
KORVEND_FIELD_AT(GroupVoice, node, 4);
KORVEND_FIELD_AT(GroupVoice, owner, 16);
KORVEND_FIELD_AT(GroupVoice, bank, 24);
KORVEND_FIELD_AT(GroupVoice, sound, 28);
KORVEND_FIELD_AT(GroupVoice, state, 32);
KORVEND_FIELD_AT(GroupVoice, firstId, 36);
KORVEND_FIELD_AT(GroupVoice, secondId, 40);
KORVEND_FIELD_AT(GroupVoice, fourthId, 48);
KORVEND_FIELD_AT(GroupVoice, events, 52);
KORVEND_FIELD_AT(GroupVoice, dataRecord, 64);
KORVEND_FIELD_AT(GroupVoice, levelStep, 68);
KORVEND_FIELD_AT(GroupVoice, name, 72);
KORVEND_FIELD_AT(GroupVoice, manager, 200);
KORVEND_FIELD_AT(GroupVoice, delayedCopy, 204);

// The sound kinds of a curve target and of a sound create record.
inline constexpr uint32_t kSoundKindMemory = 0;
inline constexpr uint32_t kSoundKindStreamed = 1;

// What a sample sound creator is given: the first 40 bytes for a memory
// sound, all 48 for a streamed one.
struct SoundCreateRecord {
  be_u32 voiceContext;
  be_u32 bankWord;
  be_u32 formatByte;
  be_f32 formatFloat;
  be_i32 level;
  be_u32 sourceFormat;
  be_u32 poolSelector;
  be_u32 kind;         // kSoundKindMemory or kSoundKindStreamed
  be_u32 dataAddress;  // memory sound; a streamed sound's stream rate (f32) in the same word
  be_u32 dataSize;     // memory sound; a streamed sound's request word
  be_u32 directory;    // streamed sound: the directory text
  be_u32 fileName;     // streamed sound: the file name text
};
KORVEND_RECORD_SIZE(SoundCreateRecord, 48);
KORVEND_FIELD_AT(SoundCreateRecord, kind, 28);
KORVEND_FIELD_AT(SoundCreateRecord, dataAddress, 32);
KORVEND_FIELD_AT(SoundCreateRecord, dataSize, 36);
KORVEND_FIELD_AT(SoundCreateRecord, directory, 40);
KORVEND_FIELD_AT(SoundCreateRecord, fileName, 44);
inline constexpr uint32_t kMemorySoundCreateRecordSize = 40;
inline constexpr uint32_t kStreamedSoundCreateRecordSize = 48;

inline constexpr uint32_t kGroupVoiceSlotDisposal = 0;
inline constexpr uint32_t kGroupVoiceSlotPushParams = 1;
inline constexpr uint32_t kGroupVoiceSlotStoreDelayed = 2;
inline constexpr uint32_t kGroupVoiceSlotDelete = 3;
inline constexpr uint32_t kGroupVoiceSlotInit = 4;
inline constexpr uint32_t kGroupVoiceSlotRelease = 5;
inline constexpr uint32_t kGroupVoiceSlotCreateSound = 6;
inline constexpr uint32_t kGroupVoiceSlotReleaseSound = 7;

// The voice, or 0: no owner, no memory (reported, -3) or its init failed.
uint32_t CreateGroupVoice(uint32_t owner, uint32_t tag, uint32_t curveTarget, uint32_t firstId, uint32_t secondId,
                          uint32_t thirdId, uint32_t fourthId);
// 1, or 0 with everything it did undone.
uint32_t InitGroupVoice(uint32_t voice, uint32_t curveTarget);
// The new sample sound, or 0 (also for kinds other than memory and streamed).
uint32_t CreateGroupVoiceSound(uint32_t voice, uint32_t curveTarget);
uint32_t DeleteGroupVoice(uint32_t voice, uint32_t flags);
// Back to Idle: the sample sound, the bank entry, the delayed copy and the
// events are given up; a Finished voice stays Finished.
void ReleaseGroupVoice(uint32_t voice);
// Gives up the voice's sample sound for good.
void ReleaseGroupVoiceSound(uint32_t voice, uint32_t sound);
// Frees the copy, the bank entry and the events, reports the state as left
// and deletes the voice; its sample sound is not touched.
uint32_t DestroyGroupVoice(uint32_t voice);
// The bank's unregistration result, or 0 without a bank.
uint32_t DetachBoundObject(uint32_t voice);
// Refreshes the playback parameters of the delayed copy, which must exist.
void StoreDelayedParams(uint32_t voice, uint32_t curveTarget);

std::span<const GuestFunctionDef> GroupVoiceGuestFunctions();
std::span<GuestGlobalBase* const> GroupVoiceGuestGlobals();

}  // namespace korvend::soundengine
