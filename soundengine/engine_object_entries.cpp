/*
 * Stands in for the engine's context and voice objects with plain guest records whose class tables
 * lead to the functions below. Creation takes a block from the caller's allocator and keeps that
 * allocator in the record, so release can give the block back. Live voices form a linked list that
 * creation extends, release shortens and the update walks to count down playing time. The table
 * methods clear the status word and log the call before they act.
 */
#include "soundengine/engine_object_entries.h"

#include "generated/default/guest_call.h"
#include "generated/default/guest_class.h"
#include "platform/runtime/logging.h"
#include "soundengine/core/engine_report.h"
#include "soundengine/engine_entries.h"

#include <utility>

namespace korvend::soundengine {
namespace {

constexpr size_t kContextSlotCount = 3;
constexpr size_t kVoiceSlotCount = 36;

GuestGlobal<be_u32> gFirstEngineVoice{"FirstEngineVoice"};
std::vector<EngineObjectCall> gCalls;
uint32_t gVoicePlayFrames = kDefaultVoicePlayFrames;
// Used up by the next object that gets its memory, context or voice; a failed allocation leaves it
// waiting.
int32_t gNextCreationStatus = 0;

void SetStatus(GuestPtr<be_i32> status, int32_t value) {
  // Callers may pass a null status pointer, which drops the value.
  if (status) *status = value;
}

// The record is kept bounded: past twice the kept calls, the older half goes.
constexpr size_t kKeptCalls = 1024;

// The call record holds two words and the loop does not check, so callers must pass no more than
// two.
void Record(uint32_t object, uint32_t slot, std::initializer_list<uint32_t> words = {}, float value = 0.0f) {
  // At 2,048 calls the oldest 1,024 go before the new one is added, leaving 1,025. Trimming in
  // blocks avoids shifting the whole vector on every call.
  if (gCalls.size() == 2 * kKeptCalls) gCalls.erase(gCalls.begin(), gCalls.begin() + kKeptCalls);
  EngineObjectCall call{object, slot, {}, 0, value};
  for (const uint32_t word : words) call.word_array[call.word_count++] = word;
  gCalls.push_back(call);
}

void ReleaseContext(uint32_t self, GuestPtr<be_i32> status) {
  SetStatus(status, 0);
  Record(self, kContextSlotRelease);
  // Read the allocator before the record is cleared, or the free below would get 0.
  const uint32_t allocator = GuestRecord<EngineContext>(self)->allocator;
  *GuestRecord<EngineContext>(self) = EngineContext{};
  FreeToEngineAllocator(allocator, self);
}

void AddTableSet(uint32_t self, uint32_t table_set, GuestPtr<be_i32> status) {
  SetStatus(status, 0);
  Record(self, kContextSlotAddTableSet, {table_set});
  auto& context = *GuestRecord<EngineContext>(self);
  context.table_sets = context.table_sets + 1;
}

void RemoveTableSet(uint32_t self, uint32_t table_set, GuestPtr<be_i32> status) {
  SetStatus(status, 0);
  Record(self, kContextSlotRemoveTableSet, {table_set});
  auto& context = *GuestRecord<EngineContext>(self);
  // The guard keeps a removal without a matching add from wrapping the count to 4,294,967,295.
  if (context.table_sets != 0u) context.table_sets = context.table_sets - 1;
}

SoundInstanceEntry& Voice(uint32_t self) { return *GuestRecord<SoundInstanceEntry>(self); }

// Walks the links rather than the voices, so the list head and a voice's next field are rewritten
// in the same way. A voice that is not in the list changes nothing.
void UnlinkVoice(uint32_t self) {
  be_u32* at = &*gFirstEngineVoice;
  while (*at != 0u && *at != self) at = &Voice(*at).next;
  if (*at == self) *at = Voice(self).next;
}

void ReleaseVoice(uint32_t self, GuestPtr<be_i32> status) {
  SetStatus(status, 0);
  Record(self, kVoiceSlotRelease);
  // Unlinking needs the voice's next field, so it must come before the record is cleared. The
  // update would otherwise walk into a freed block.
  UnlinkVoice(self);
  const uint32_t allocator = Voice(self).allocator;
  Voice(self) = SoundInstanceEntry{};
  FreeToEngineAllocator(allocator, self);
}

uint32_t QueryVoiceState(uint32_t self, GuestPtr<be_i32> status) {
  SetStatus(status, 0);
  Record(self, kVoiceSlotState);
  return Voice(self).state;
}

void BindVoice(uint32_t self, uint32_t cue, uint32_t table_set, GuestPtr<be_i32> status) {
  SetStatus(status, 0);
  Record(self, kVoiceSlotBind, {cue, table_set});
  Voice(self).cue = cue;
  Voice(self).table_set = table_set;
}

void UnbindVoice(uint32_t self, GuestPtr<be_i32> status) {
  SetStatus(status, 0);
  Record(self, kVoiceSlotUnbind);
  // The cue stays in the record; only the table set is dropped.
  Voice(self).table_set = 0;
}

void ResetVoice(uint32_t self, GuestPtr<be_i32> status) {
  SetStatus(status, 0);
  Record(self, kVoiceSlotReset);
}

void StartVoice(uint32_t self, GuestPtr<be_i32> status) {
  SetStatus(status, 0);
  Record(self, kVoiceSlotStart);
  // With a play length of 0 the voice finishes at once, so a playing voice always starts with at
  // least one frame left. Starting a voice again restarts its count.
  Voice(self).state = gVoicePlayFrames != 0u ? kVoiceStatePlaying : kVoiceStateFinished;
  Voice(self).frames_left = gVoicePlayFrames;
}

void CommitVoice(uint32_t self, GuestPtr<be_i32> status) {
  SetStatus(status, 0);
  Record(self, kVoiceSlotCommit);
}

void StopVoice(uint32_t self, GuestPtr<be_i32> status) {
  SetStatus(status, 0);
  Record(self, kVoiceSlotStop);
  // A voice that was never started stays idle instead of turning finished.
  if (Voice(self).state == kVoiceStatePlaying) Voice(self).state = kVoiceStateFinished;
  Voice(self).frames_left = 0;
}

void SetVoiceVolume(uint32_t self, float volume, GuestPtr<be_i32> status) {
  SetStatus(status, 0);
  Record(self, kVoiceSlotVolume, {}, volume);
  Voice(self).volume = volume;
}

void SetVoiceLevels(uint32_t self, GuestPtr<be_f32> levels, GuestPtr<be_i32> status) {
  SetStatus(status, 0);
  Record(self, kVoiceSlotLevels, {levels.address()});
  // A null array is still recorded, as address 0, and the voice keeps its earlier levels.
  if (!levels) return;
  for (uint32_t k = 0; k < kVoiceLevelCount; ++k) Voice(self).levels[k] = levels[k];
}

void SetVoiceVariable(uint32_t self, uint32_t name, float value, GuestPtr<be_i32> status) {
  SetStatus(status, 0);
  Record(self, kVoiceSlotVariable, {name}, value);
  // One value is kept whatever the name, so setting a second variable overwrites the first. The
  // names survive in the call record.
  Voice(self).variable = value;
}

GuestClassTable<kContextSlotCount> kContextClass{
    "EngineContextClass",
    {GuestSlot<&ReleaseContext>(), GuestSlot<&AddTableSet>(), GuestSlot<&RemoveTableSet>()}};

std::array<PPCFunc*, kVoiceSlotCount> VoiceSlots() {
  // Slots not assigned below stay null, so each method a caller uses needs an entry here.
  std::array<PPCFunc*, kVoiceSlotCount> slots{};
  slots[kVoiceSlotRelease] = GuestSlot<&ReleaseVoice>();
  slots[kVoiceSlotState] = GuestSlot<&QueryVoiceState>();
  slots[kVoiceSlotBind] = GuestSlot<&BindVoice>();
  slots[kVoiceSlotUnbind] = GuestSlot<&UnbindVoice>();
  slots[kVoiceSlotReset] = GuestSlot<&ResetVoice>();
  slots[kVoiceSlotStart] = GuestSlot<&StartVoice>();
  slots[kVoiceSlotCommit] = GuestSlot<&CommitVoice>();
  slots[kVoiceSlotStop] = GuestSlot<&StopVoice>();
  slots[kVoiceSlotVolume] = GuestSlot<&SetVoiceVolume>();
  slots[kVoiceSlotLevels] = GuestSlot<&SetVoiceLevels>();
  slots[kVoiceSlotVariable] = GuestSlot<&SetVoiceVariable>();
  return slots;
}

GuestClassTable<kVoiceSlotCount> kVoiceClass{"EngineVoiceClass", VoiceSlots()};

// Allocates and clears a record for either object type, leaving the class table to the caller.
// Clearing also makes a new voice idle, as that state is 0.
template <typename T>
uint32_t MakeObject(uint32_t allocator, GuestPtr<be_i32> status, const char* what) {
  SetStatus(status, 0);
  const uint32_t block = AllocateFromEngineAllocator(allocator, sizeof(T));
  if (block == 0u) {
    VELA_LOG("sound", spdlog::level::warn, "{}: no memory from allocator 0x{:08X}", what, allocator);
    SetStatus(status, kEngineErrorMemory);
    return 0;
  }
  *GuestRecord<T>(block) = T{};
  GuestRecord<T>(block)->allocator = allocator;
  // The exchange reports a preset status once and resets it to 0. The block is returned even then,
  // so a nonzero status does not mean that creation failed; a result of 0 does.
  SetStatus(status, std::exchange(gNextCreationStatus, 0));
  return block;
}

}  // namespace

uint32_t CreateEngineRoot(uint32_t allocator, uint32_t engine, uint32_t name, GuestPtr<be_i32> status) {
  const uint32_t block = MakeObject<EngineContext>(allocator, status, "CreateEngineRoot");
  if (block == 0u) return 0;
  auto& context = *GuestRecord<EngineContext>(block);
  context.class_table = GuestPtrTo(&*kContextClass).address();
  context.engine = engine;
  context.name = name;
  return block;
}

uint32_t CreateEngineVoice(uint32_t context, GuestPtr<be_i32> status) {
  if (context == 0u) {
    VELA_LOG("sound", spdlog::level::warn, "CreateEngineVoice: no sound context");
    SetStatus(status, kEngineErrorArgument);
    return 0;
  }
  // The voice shares its context's allocator, so the context must still be live here.
  const uint32_t block =
      MakeObject<SoundInstanceEntry>(GuestRecord<EngineContext>(context)->allocator, status, "CreateEngineVoice");
  if (block == 0u) return 0;
  SoundInstanceEntry& voice = Voice(block);
  voice.class_table = GuestPtrTo(&*kVoiceClass).address();
  voice.context = context;
  // New voices go in at the head, so the update visits the newest first. The old head must be
  // saved in next before the head is replaced.
  voice.next = *gFirstEngineVoice;
  *gFirstEngineVoice = block;
  return block;
}

void UpdateEngineObjects(GuestPtr<be_i32> status) {
  SetStatus(status, 0);
  for (uint32_t v = *gFirstEngineVoice; v != 0u; v = Voice(v).next) {
    SoundInstanceEntry& voice = Voice(v);
    if (voice.state != kVoiceStatePlaying) continue;
    // The count cannot wrap below 0, because a playing voice has at least one frame left. A voice
    // started with 30 still plays after 29 updates and finishes on the 30th.
    voice.frames_left = voice.frames_left - 1;
    if (voice.frames_left == 0u) voice.state = kVoiceStateFinished;
  }
}

// The reference is to the live record, so later calls change its contents and may invalidate
// iterators into it.
const std::vector<EngineObjectCall>& EngineObjectCalls() { return gCalls; }
void ClearEngineObjectCalls() { gCalls.clear(); }
// Applies to later starts; voices already playing keep the count they were given.
void SetEngineVoicePlayFrames(uint32_t frames) { gVoicePlayFrames = frames; }
void SetNextEngineCreationStatus(int32_t status) { gNextCreationStatus = status; }

std::span<const GuestFunctionDef> EngineObjectEntryGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION_AT(0x824916C0, CreateEngineRoot),
      GUEST_FUNCTION_AT(0x82497B48, CreateEngineVoice),
      GUEST_FUNCTION_AT(0x82491340, UpdateEngineObjects),
      GUEST_FUNCTION(ReleaseContext),
      GUEST_FUNCTION(AddTableSet),
      GUEST_FUNCTION(RemoveTableSet),
      GUEST_FUNCTION(ReleaseVoice),
      GUEST_FUNCTION(QueryVoiceState),
      GUEST_FUNCTION(BindVoice),
      GUEST_FUNCTION(UnbindVoice),
      GUEST_FUNCTION(ResetVoice),
      GUEST_FUNCTION(StartVoice),
      GUEST_FUNCTION(CommitVoice),
      GUEST_FUNCTION(StopVoice),
      GUEST_FUNCTION(SetVoiceVolume),
      GUEST_FUNCTION(SetVoiceLevels),
      GUEST_FUNCTION(SetVoiceVariable),
  };
  return functions;
}

std::span<GuestGlobalBase* const> EngineObjectEntryGuestGlobals() {
  static GuestGlobalBase* const globals[] = {&gFirstEngineVoice, &kContextClass, &kVoiceClass};
  return globals;
}

}  // namespace korvend::soundengine
