#pragma once
// The sound engine's object entries that the game's sound glue calls, in
// their least form: a context (the sound root) and voices that play a cue
// for a set number of frames. They render nothing; every method call is recorded so callers can
// be checked against what they asked of the engine. The engine proper
// replaces them.

#include "generated/default/be.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace korvend::soundengine {

// The context's slots.
inline constexpr uint32_t kContextSlotRelease = 0;
inline constexpr uint32_t kContextSlotAddTableSet = 1;
inline constexpr uint32_t kContextSlotRemoveTableSet = 2;
// The voice's slots.
inline constexpr uint32_t kVoiceSlotRelease = 0;
inline constexpr uint32_t kVoiceSlotState = 1;
inline constexpr uint32_t kVoiceSlotBind = 5;
inline constexpr uint32_t kVoiceSlotUnbind = 9;
inline constexpr uint32_t kVoiceSlotReset = 10;
inline constexpr uint32_t kVoiceSlotStart = 12;
inline constexpr uint32_t kVoiceSlotCommit = 13;
inline constexpr uint32_t kVoiceSlotStop = 15;
inline constexpr uint32_t kVoiceSlotVolume = 19;
inline constexpr uint32_t kVoiceSlotLevels = 28;
inline constexpr uint32_t kVoiceSlotVariable = 35;
inline constexpr uint32_t kVoiceLevelCount = 8;

// A voice's play states: idle until started, playing for its frames, then
// finished.
inline constexpr uint32_t kVoiceStateIdle = 0;
inline constexpr uint32_t kVoiceStatePlaying = 1;
inline constexpr uint32_t kVoiceStateFinished = 3;
// How many engine updates a started voice plays unless a test sets another.
inline constexpr uint32_t kDefaultVoicePlayFrames = 30;

struct EngineContext {
  be_u32 class_table;
  be_u32 allocator;
  be_u32 engine;
  be_u32 name;
  be_u32 table_sets;  // how many are added
};
KORVEND_RECORD_SIZE(EngineContext, 20);

struct SoundInstanceEntry {
  be_u32 class_table;
  be_u32 allocator;
  be_u32 context;
  be_u32 next;  // the list of live voices the engine update walks
  be_u32 state;
  be_u32 frames_left;
  be_u32 table_set;
  be_u32 cue;
  be_f32 volume;
  be_f32 levels[kVoiceLevelCount];
  be_f32 variable;
};
KORVEND_RECORD_SIZE(SoundInstanceEntry, 72);

// One method call on an engine object: its slot, its integer arguments in
// order (at most two) and its float argument (0 when none).
struct EngineObjectCall {
  uint32_t object;
  uint32_t slot;
  std::array<uint32_t, 2> word_array;
  uint32_t word_count;
  float value;
  std::vector<uint32_t> words() const {
    return std::vector<uint32_t>(word_array.begin(), word_array.begin() + word_count);
  }
};

// A context in memory from the allocator's entry 0, or 0 with -3 in the
// status word.
uint32_t CreateEngineRoot(uint32_t allocator, uint32_t engine, uint32_t name, GuestPtr<be_i32> status);
// A voice of the context, idle, or 0 with -2 (no context) or -3 in the status
// word.
uint32_t CreateEngineVoice(uint32_t context, GuestPtr<be_i32> status);
// One engine frame: every playing voice plays one frame of its count.
void UpdateEngineObjects(GuestPtr<be_i32> status);
// For tests: the calls since the last clear, the latest 1,024 at least.
const std::vector<EngineObjectCall>& EngineObjectCalls();
void ClearEngineObjectCalls();
void SetEngineVoicePlayFrames(uint32_t frames);
// The next voice made reports `status` and is still handed out,
// as an engine that made its object with a complaint.
void SetNextEngineCreationStatus(int32_t status);

std::span<const GuestFunctionDef> EngineObjectEntryGuestFunctions();
std::span<GuestGlobalBase* const> EngineObjectEntryGuestGlobals();

}  // namespace korvend::soundengine
