/*
 * Builds and tears down one voice record in guest memory. CreateGroupVoice fills a fresh block and
 * calls the init slot, which binds the bank, queues the timed events and then either creates the
 * sample sound at once or stores a copy of the curve target for a later start. Sound creation goes
 * through the virtual table and picks the memory or streamed path by the target's kind. A failed
 * init runs the release slot, which gives back what had been acquired so far, and CreateGroupVoice
 * then frees the block. State changes made here are passed on to the manager's counters.
 */
#include "soundengine/groups/group_voice.h"

#include "generated/default/guest_class.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"
#include "soundengine/core/allocator.h"
#include "soundengine/core/engine_report.h"
#include "soundengine/groups/engine_clock.h"
#include "soundengine/groups/group_voice_constants.h"
#include "soundengine/groups/group_voice_update.h"
#include "soundengine/groups/sound_owners.h"
#include "soundengine/groups/voice_param_push.h"
#include "soundengine/objects/instance_state.h"
#include "soundengine/sample/sample_sound.h"
#include "soundengine/sounds/data_record_span.h"
#include "soundengine/tree/bank_registration.h"
#include "soundengine/voices/voice_element.h"

#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>

namespace korvend::soundengine {
namespace {

constexpr uint32_t kGroupVoiceAlignment = 4;
constexpr uint32_t kBankSlotUnregister = 14;
constexpr uint32_t kTimedEventNodeOffset = offsetof(TimedEvent, node);
constexpr uint32_t kBankWordOffset = 24;
constexpr uint32_t kAnyId = 0xFFFFFFFFu;

// The playback parameters a refresh of the delayed copy takes: {offset, size}.
struct CopiedRange {
  uint32_t offset, size;
};
// The offsets are written out by hand, so a layout change in CurveTarget must be repeated here.
// The six ranges cover 656 of the 944 bytes; {176, 576}, for example, covers offsets 176 to 751.
constexpr CopiedRange kDelayedParamRanges[] = {
    {32, 24}, {116, 16}, {176, 576}, {760, 8}, {792, 8}, {868, 24},
};

// The order must match the kGroupVoiceSlot constants, since calls go by index: slot 6 has to stay
// CreateGroupVoiceSound.
GuestClassTable<8> kGroupVoiceTable{
    "kGroupVoiceTable",
    {GuestSlot<&ReleaseAndDeleteObject>(), GuestSlot<&PushVoiceParameters>(), GuestSlot<&StoreDelayedParams>(),
     GuestSlot<&DeleteGroupVoice>(), GuestSlot<&InitGroupVoice>(), GuestSlot<&ReleaseGroupVoice>(),
     GuestSlot<&CreateGroupVoiceSound>(), GuestSlot<&ReleaseGroupVoiceSound>()}};

// Voices are passed around as 32-bit guest addresses and resolved here. Nothing checks for 0, so
// callers need a live voice, and Owner also needs its owner set.
GroupVoice& Voice(uint32_t voice) { return *GuestRecord<GroupVoice>(voice); }
SoundContext& Owner(uint32_t voice) { return *GuestRecord<SoundContext>(Voice(voice).owner); }
CurveTarget& Target(uint32_t curveTarget) { return *GuestRecord<CurveTarget>(curveTarget); }
uint32_t EventList(uint32_t voice) { return voice + offsetof(GroupVoice, events); }

// Raw copy: big-endian fields keep their byte order. The two blocks must not overlap, as memcpy
// requires.
void CopyGuestBytes(uint32_t destination, uint32_t source, uint32_t size) {
  std::memcpy(GuestRecord<uint8_t>(destination), GuestRecord<uint8_t>(source), size);
}

// Truncation toward zero that saturates; NaN gives the most negative value.
int32_t SaturatingCountdown(float value) {
  // The range tests come first because casting an out-of-range float to an integer is undefined.
  // 2147483647.0f rounds to 2147483648.0f, so the largest float that reaches the cast is
  // 2147483520.
  if (std::isnan(value) || value < -2147483648.0f) return std::numeric_limits<int32_t>::min();
  if (value >= 2147483647.0f) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(value);
}

// The delay is in milliseconds and is scaled to clock counts: 250 ms at 48 counts per millisecond
// gives a countdown of 12000. On failure nothing has been put on the list.
bool QueueTimedEvent(uint32_t voice, uint32_t kind, float delay) {
  const uint32_t event = CreateTimedEvent(Owner(voice).allocator, kind);
  if (event == 0u) return false;
  AddEventCountdown(event, SaturatingCountdown(delay * *kDelayClockScale));
  PushListBack(EventList(voice), event + kTimedEventNodeOffset);
  return true;
}

// The sum is taken unsigned so that an overflow wraps instead of being undefined. Levels of -600
// and -200 add up to 0xFFFFFCE0, which reads as -800 once it is cast back to signed.
uint32_t InitialLevel(uint32_t curveTarget) {
  return static_cast<uint32_t>(int32_t{Target(curveTarget).levelA}) + static_cast<uint32_t>(int32_t{Target(curveTarget).levelB});
}

// Undoes a partly done init through the release slot and answers 0, so a failing step can return
// it directly. The voice's block stays allocated; CreateGroupVoice deletes it.
uint32_t FailInit(uint32_t voice) {
  CallVirtual<void>(voice, kGroupVoiceSlotRelease);
  return 0;
}

// The state stays Idle on success: the sound exists but has not been started, which is
// StartGroupVoice's work.
uint32_t CreateSoundNow(uint32_t voice, uint32_t curveTarget) {
  GroupVoice& v = Voice(voice);
  v.sound = CallVirtual<uint32_t>(voice, kGroupVoiceSlotCreateSound, curveTarget);
  if (v.sound != 0u) {
    CallVirtual<void>(voice, kGroupVoiceSlotPushParams, curveTarget);
    SetSampleSoundLevel(v.sound, InitialLevel(curveTarget));
  }
  return v.sound != 0u ? 1u : FailInit(voice);
}

// The event is queued before the copy is allocated. If the allocation fails, FailInit disposes of
// the queued event along with the rest, so no start can come due without a copy to read.
uint32_t DelaySound(uint32_t voice, uint32_t curveTarget) {
  if (!QueueTimedEvent(voice, kGroupEventDelayedStart, Target(curveTarget).startDelay)) return FailInit(voice);
  const uint32_t copy = AllocTaggedBlock(kCurveTargetBytes, Owner(voice).allocator, kAllocKindHigh,
                                         kTagGroupVoiceDelayedCopy.address(), kGroupVoiceAlignment);
  if (copy == 0u) {
    ReportEngineError(kReportError, kTextGroupVoiceCopyNoMemory.address());
    return FailInit(voice);
  }
  // The sound is created in a later update, which reads this copy and not the caller's record.
  // With groupHandle cleared, the delayed sound's poolSelector will be 0.
  CopyGuestBytes(copy, curveTarget, kCurveTargetBytes);
  Target(copy).groupHandle = 0;
  GroupVoice& v = Voice(voice);
  v.delayedCopy = copy;
  v.state = static_cast<uint32_t>(GroupVoiceState::Delayed);
  MoveItemBetweenStateCounts(v.manager, static_cast<uint32_t>(GroupVoiceState::Idle),
                             static_cast<uint32_t>(GroupVoiceState::Delayed));
  return 1;
}

uint32_t BankWord(uint32_t voice) {
  const uint32_t bank = Voice(voice).bank;
  return bank != 0u ? uint32_t{*GuestRecord<be_u32>(bank + kBankWordOffset)} : 0u;
}

// Fills what both sound kinds share. The caller clears the record first and adds the data words
// for its own kind afterwards.
void FillCommonWords(SoundCreateRecord& record, uint32_t voice, uint32_t curveTarget, uint32_t kind) {
  record.voiceContext = Owner(voice).voiceContext;
  record.bankWord = BankWord(voice);
  record.formatByte = Target(curveTarget).formatByte;
  record.formatFloat = Target(curveTarget).formatFloat;
  record.level = static_cast<int32_t>(InitialLevel(curveTarget));
  record.sourceFormat = Target(curveTarget).sourceFormat;
  record.poolSelector = Target(curveTarget).groupHandle;
  record.kind = kind;
}

uint32_t CreateMemorySound(uint32_t voice, uint32_t curveTarget) {
  GuestStackScratch scratch(sizeof(SoundCreateRecord));
  SoundCreateRecord& record = *scratch.as<SoundCreateRecord>();
  // Clearing first leaves directory and fileName at 0, as a memory sound does not set them.
  record = SoundCreateRecord{};
  FillCommonWords(record, voice, curveTarget, kSoundKindMemory);
  // The address is added in 64 bits and then cut to the 32 bits of a guest address.
  const uint64_t base = Target(curveTarget).dataBase;
  record.dataAddress = static_cast<uint32_t>(base + Target(curveTarget).dataOffset);
  record.dataSize = Target(curveTarget).dataSize;
  return CreateMemorySampleSound(scratch.address());
}

uint32_t CreateStreamedSound(uint32_t voice, uint32_t curveTarget) {
  GuestStackScratch spans(2 * sizeof(be_u32));
  const uint32_t directoryOut = spans.address();
  const uint32_t secondOut = spans.address() + sizeof(be_u32);
  const uint32_t requestWord = GetDataRecordSpan(Target(curveTarget).sourceSet, directoryOut, secondOut);
  GuestStackScratch scratch(sizeof(SoundCreateRecord));
  SoundCreateRecord& record = *scratch.as<SoundCreateRecord>();
  record = SoundCreateRecord{};
  FillCommonWords(record, voice, curveTarget, kSoundKindStreamed);
  // The rate is a float stored in a word declared as an integer, hence the write through a be_f32
  // pointer; a plain assignment would convert the value. With a scale of 16, a formatFloat of
  // 48000 and a formatByte of 2 it is 1536000.
  const float frames = Target(curveTarget).formatFloat * static_cast<float>(Target(curveTarget).formatByte);
  *GuestRecord<be_f32>(scratch.address() + offsetof(SoundCreateRecord, dataAddress)) = *kStreamRateScale * frames;
  record.dataSize = requestWord;
  record.directory = *GuestRecord<be_u32>(directoryOut);
  // For a streamed target dataOffset holds the file name's address, not an offset into memory
  // data.
  record.fileName = Target(curveTarget).dataOffset;
  return CreateStreamedSampleSound(scratch.address());
}

// Leaves the field as it is: ReleaseGroupVoice clears it afterwards, while DestroyGroupVoice goes
// on to delete the voice.
void FreeDelayedCopy(uint32_t voice) {
  const uint32_t copy = Voice(voice).delayedCopy;
  if (copy != 0u) FreeTaggedBlock(copy, kCurveTargetBytes);
}

void UnregisterFromBank(uint32_t voice, uint32_t secondId) {
  const GroupVoice& v = Voice(voice);
  if (v.bank != 0u) CallVirtual<uint32_t>(v.bank, kBankSlotUnregister, uint32_t{v.firstId}, secondId, uint32_t{v.fourthId});
}

void DisposeEvents(uint32_t voice) {
  uint32_t node = Voice(voice).events.head;
  while (node != 0u) {
    // The next node is read before the event is unlinked and disposed of, because neither step
    // leaves this node usable for the walk. The node sits inside the event, so its offset is
    // subtracted: a node at 0x1008 belongs to the event at 0x1000.
    const uint32_t next = GuestRecord<EngineListNode>(node)->next;
    UnlinkListNode(EventList(voice), node);
    CallVirtual<void>(node - kTimedEventNodeOffset, kTimedEventSlotDispose);
    node = next;
  }
}

}  // namespace

uint32_t CreateGroupVoice(uint32_t owner, uint32_t tag, uint32_t curveTarget, uint32_t firstId, uint32_t secondId,
                          uint32_t thirdId, uint32_t fourthId) {
  if (owner == 0u) return 0;
  const uint32_t voice = AllocTaggedBlock(sizeof(GroupVoice), GuestRecord<SoundContext>(owner)->allocator,
                                          kAllocKindHigh, kTagGroupVoice.address(), kGroupVoiceAlignment);
  if (voice == 0u) {
    ReportEngineErrorByCode(kReportError, kTextGroupVoiceNoMemory.address(), kEngineErrorMemory);
    return 0;
  }
  // The block is raw memory, so the fields are set by hand. The table must be in place before the
  // first virtual call below; manager is left to InitGroupVoice.
  GroupVoice& v = Voice(voice);
  v.node = EngineListNode{};
  v.unused12 = 0;
  v.table = kGroupVoiceTable.address();
  v.owner = owner;
  v.tag = tag;
  v.bank = Target(curveTarget).ownerNode;
  v.sound = 0;
  v.state = static_cast<uint32_t>(GroupVoiceState::Idle);
  v.firstId = firstId;
  v.secondId = secondId;
  v.thirdId = thirdId;
  v.fourthId = fourthId;
  v.events = EngineList{};
  v.dataRecord = Target(curveTarget).sourceSet;
  v.levelStep = Target(curveTarget).levelStep;
  v.delayedCopy = 0;
  v.name[0] = '\0';
  if (CallVirtual<uint32_t>(voice, kGroupVoiceSlotInit, curveTarget) == 0u) {
    // A failed init has already run the release slot, so only the memory is left to give back;
    // flag 1 asks for that.
    CallVirtual<uint32_t>(voice, kGroupVoiceSlotDelete, 1u);
    return 0;
  }
  return voice;
}

uint32_t InitGroupVoice(uint32_t voice, uint32_t curveTarget) {
  GroupVoice& v = Voice(voice);
  if (v.owner == 0u) return 0;
  // Must be set before the start is delayed, since DelaySound reports the Idle to Delayed change
  // through it.
  v.manager = Target(curveTarget).manager;
  if (v.bank != 0u) BindUseEntry(v.bank, voice);
  const float neutral = *kEngineNeutralValue;
  // A neutral step would change nothing, so it gets no event. The step is queued ahead of a
  // delayed start, which decides the order in which RunTimedEvents visits the two.
  if (!(static_cast<float>(int32_t{v.levelStep}) == neutral) &&
      !QueueTimedEvent(voice, kGroupEventLevelStep, Target(curveTarget).levelStepDelay)) {
    return FailInit(voice);
  }
  if (Target(curveTarget).startDelay == neutral) return CreateSoundNow(voice, curveTarget);
  return DelaySound(voice, curveTarget);
}

uint32_t CreateGroupVoiceSound(uint32_t voice, uint32_t curveTarget) {
  switch (Target(curveTarget).kind) {
    case kSoundKindMemory: return CreateMemorySound(voice, curveTarget);
    case kSoundKindStreamed: return CreateStreamedSound(voice, curveTarget);
    // An unknown kind counts as a failed creation: an immediate start then fails its init, and a
    // delayed one is reported and goes Idle.
    default: return 0;
  }
}

// Bit 0 of flags decides whether the block is freed. Sound, bank entry, copy and events are not
// given up here, so release them first. The returned address is stale once the block has been
// freed.
uint32_t DeleteGroupVoice(uint32_t voice, uint32_t flags) {
  Voice(voice).table = kGroupVoiceTable.address();
  if ((flags & 1u) != 0u) FreeTaggedBlock(voice, sizeof(GroupVoice));
  return voice;
}

void ReleaseGroupVoice(uint32_t voice) {
  GroupVoice& v = Voice(voice);
  if (v.sound != 0u) {
    CallVirtual<void>(voice, kGroupVoiceSlotReleaseSound, uint32_t{v.sound});
    // Clearing sound here, and delayedCopy below, keeps a second release from giving up the same
    // object twice.
    v.sound = 0;
  }
  UnregisterFromBank(voice, v.secondId);
  FreeDelayedCopy(voice);
  v.delayedCopy = 0;
  DisposeEvents(voice);
  const uint32_t old = v.state;
  // Idle needs no report because nothing changes, and Finished is kept so that the end of playback
  // stays visible. A Delayed voice, for example, is moved from the Delayed count to the Idle
  // count.
  if (old != static_cast<uint32_t>(GroupVoiceState::Finished) && old != static_cast<uint32_t>(GroupVoiceState::Idle)) {
    v.state = static_cast<uint32_t>(GroupVoiceState::Idle);
    MoveItemBetweenStateCounts(v.manager, old, static_cast<uint32_t>(GroupVoiceState::Idle));
  }
}

void ReleaseGroupVoiceSound(uint32_t /*voice*/, uint32_t sound) { CallVirtual<void>(sound, kSampleSoundSlotDestroy); }

uint32_t DestroyGroupVoice(uint32_t voice) {
  FreeDelayedCopy(voice);
  UnregisterFromBank(voice, Voice(voice).secondId);
  DisposeEvents(voice);
  // State and manager are read before the delete slot frees the record that holds them.
  MoveItemBetweenStateCounts(Voice(voice).manager, Voice(voice).state, static_cast<uint32_t>(GroupVoiceState::Idle));
  return CallVirtual<uint32_t>(voice, kGroupVoiceSlotDelete, 1u);
}

// Passes all ones as the second id where release and destroy pass the voice's own. With bank
// cleared, a later release or destroy skips its unregistration and BankWord gives 0.
uint32_t DetachBoundObject(uint32_t voice) {
  GroupVoice& v = Voice(voice);
  if (v.bank == 0u) return 0;
  const uint32_t result =
      CallVirtual<uint32_t>(v.bank, kBankSlotUnregister, uint32_t{v.firstId}, kAnyId, uint32_t{v.fourthId});
  v.bank = 0;
  return result;
}

void StoreDelayedParams(uint32_t voice, uint32_t curveTarget) {
  const uint32_t copy = Voice(voice).delayedCopy;
  if (copy == 0u) {
    ReportEngineErrorWithValue(kReportError, kTextNoDelayedCopy.address(), voice);
    return;
  }
  Target(copy).loop = Target(curveTarget).loop;
  // Source and copy share one layout, so each range is copied to the same offset. Fields outside
  // the ranges and the loop byte keep the values they had when the copy was made.
  for (const CopiedRange& range : kDelayedParamRanges) {
    CopyGuestBytes(copy + range.offset, curveTarget + range.offset, range.size);
  }
}

// Lists the functions that can be called from guest code. The array is static because the returned
// span only points at it.
std::span<const GuestFunctionDef> GroupVoiceGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(CreateGroupVoice),       GUEST_FUNCTION(InitGroupVoice),
      GUEST_FUNCTION(CreateGroupVoiceSound),  GUEST_FUNCTION(DeleteGroupVoice),
      GUEST_FUNCTION(ReleaseGroupVoice),      GUEST_FUNCTION(ReleaseGroupVoiceSound),
      GUEST_FUNCTION(DestroyGroupVoice),      GUEST_FUNCTION(DetachBoundObject),
      GUEST_FUNCTION(StoreDelayedParams),
  };
  return functions;
}

std::span<GuestGlobalBase* const> GroupVoiceGuestGlobals() {
  static GuestGlobalBase* const globals[] = {&kGroupVoiceTable};
  return globals;
}

}  // namespace korvend::soundengine
