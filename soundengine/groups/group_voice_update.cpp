/*
 * Advances a voice after its creation and carries out the requests made of it. Each update first
 * runs the due timed events, which may create a delayed sound, and then maps the sample sound's
 * status onto the voice's state. A delayed sound waits in DelayedSoundCreated, where updates leave
 * its status alone, until StartGroupVoice moves it to Starting. Stop and halt change the sound and
 * the state together inside the inner bracket and report the change after leaving it. The small
 * functions at the end match ids or read values from the voice, its sound and its bank.
 */
#include "soundengine/groups/group_voice_update.h"

#include "generated/default/guest_class.h"
#include "generated/default/guest_pointer.h"
#include "soundengine/core/allocator.h"
#include "soundengine/core/engine_core.h"
#include "soundengine/core/engine_report.h"
#include "soundengine/groups/engine_clock.h"
#include "soundengine/groups/group_voice.h"
#include "soundengine/groups/group_voice_constants.h"
#include "soundengine/groups/sound_owners.h"
#include "soundengine/objects/instance_state.h"
#include "soundengine/sample/sample_sound.h"
#include "soundengine/voices/pool_voice.h"

#include <cstddef>

namespace korvend::soundengine {
namespace {

constexpr uint32_t kTimedEventNodeOffset = offsetof(TimedEvent, node);
constexpr uint32_t kBankSlotEleven = 11;
constexpr int32_t kAnyId = -1;

GroupVoice& Voice(uint32_t voice) { return *GuestRecord<GroupVoice>(voice); }
SoundContext& Owner(uint32_t voice) { return *GuestRecord<SoundContext>(Voice(voice).owner); }
SampleSound& Sound(uint32_t voice) { return *GuestRecord<SampleSound>(Voice(voice).sound); }
uint32_t EventList(uint32_t voice) { return voice + offsetof(GroupVoice, events); }
uint32_t Code(GroupVoiceState state) { return static_cast<uint32_t>(state); }

// Takes the old state as an argument because EnterState has already overwritten it by the time the
// counters are moved.
void Report(uint32_t voice, uint32_t old, GroupVoiceState next) {
  MoveItemBetweenStateCounts(Voice(voice).manager, old, Code(next));
}

// Sets the state; answers the state it replaced.
uint32_t EnterState(uint32_t voice, GroupVoiceState next) {
  const uint32_t old = Voice(voice).state;
  Voice(voice).state = Code(next);
  return old;
}

// Each enter needs its leave, so code between the two must not return early.
void EnterInnerBracket(uint32_t voice) { CallVirtual<void>(Owner(voice).voiceContext, kEngineCoreSlotEnterSecond); }
void LeaveInnerBracket(uint32_t voice) { CallVirtual<void>(Owner(voice).voiceContext, kEngineCoreSlotLeaveSecond); }

// Unlinks before disposing, so the list does not point at a disposed event. A walk must have read
// its next node beforehand.
void RetireEvent(uint32_t voice, uint32_t event) {
  UnlinkListNode(EventList(voice), event + kTimedEventNodeOffset);
  CallVirtual<void>(event, kTimedEventSlotDispose);
}

// Adds with the same wrapping as the immediate start in group_voice.cpp, so a delayed sound begins
// at the same level.
int32_t InitialLevel(const CurveTarget& target) {
  return static_cast<int32_t>(static_cast<uint32_t>(int32_t{target.levelA}) +
                              static_cast<uint32_t>(int32_t{target.levelB}));
}

void CreateDelayedSound(uint32_t voice) {
  GroupVoice& v = Voice(voice);
  const uint32_t copy = v.delayedCopy;
  // Uses the same slots in the same order as an immediate start, but reads the copy. On failure
  // sound stays 0, so later updates stop early; the caller drops the event and the copy in either
  // case.
  v.sound = CallVirtual<uint32_t>(voice, kGroupVoiceSlotCreateSound, copy);
  if (v.sound != 0u) {
    CallVirtual<void>(voice, kGroupVoiceSlotPushParams, copy);
    SetSampleSoundLevel(v.sound, InitialLevel(*GuestRecord<CurveTarget>(copy)));
    EnterState(voice, GroupVoiceState::DelayedSoundCreated);
    return;
  }
  ReportEngineError(kReportError, kTextDelayedSoundNotCreated.address());
  Report(voice, EnterState(voice, GroupVoiceState::Idle), GroupVoiceState::Idle);
}

// A level step waits on the list until the voice has its sample sound.
void RunDueEvent(uint32_t voice, uint32_t event) {
  GroupVoice& v = Voice(voice);
  switch (uint32_t{GuestRecord<TimedEvent>(event)->kind}) {
    case kGroupEventLevelStep:
      // Returning without retiring keeps the step queued. It was queued before the delayed start,
      // so when both come due in one pass the step is visited first, finds no sound and is applied
      // in a later pass.
      if (v.sound == 0u) return;
      // The step is added once to the current level: -300 with a step of 100 becomes -200.
      SetSampleSoundLevel(v.sound, GetSampleSoundLevel(v.sound) + int32_t{v.levelStep});
      RetireEvent(voice, event);
      return;
    case kGroupEventDelayedStart:
      // Creation reads the copy, so the copy is freed only afterwards. Clearing the field then
      // keeps ReleaseGroupVoice or DestroyGroupVoice from freeing it again.
      CreateDelayedSound(voice);
      RetireEvent(voice, event);
      FreeTaggedBlock(v.delayedCopy, kCurveTargetBytes);
      v.delayedCopy = 0;
      return;
    default: return;
  }
}

void RunTimedEvents(uint32_t voice) {
  uint32_t node = Voice(voice).events.head;
  if (node == 0u) return;
  // The clock is read once, so the events of a pass are measured against the same moment; a voice
  // without events skips the read.
  const int64_t now = GetClockNow(Owner(voice).clock);
  while (node != 0u) {
    // Read first, since RunDueEvent may dispose of the event that holds this node.
    const uint32_t next = GuestRecord<EngineListNode>(node)->next;
    const uint32_t event = node - kTimedEventNodeOffset;
    // An event is due once its countdown is below zero: at 0 it still waits, at -1 it runs.
    if (AdvanceEventCountdown(event, now) < 0) RunDueEvent(voice, event);
    node = next;
  }
}

// The state a sample sound status leads to, reported when it changes.
void FollowSoundStatus(uint32_t voice) {
  const uint32_t old = Voice(voice).state;
  switch (GetWordAtThirtyTwo(Voice(voice).sound)) {
    case kSoundIdle:
      EnterState(voice, GroupVoiceState::Idle);
      if (old != Code(GroupVoiceState::Idle)) Report(voice, old, GroupVoiceState::Idle);
      return;
    case kSoundPastStart:
      // Only a Starting voice becomes Playing. Without this test a voice in StopRequested or
      // HaltRequested would fall back to Playing while its sound is still running out.
      if (old != Code(GroupVoiceState::Starting)) return;
      EnterState(voice, GroupVoiceState::Playing);
      Report(voice, old, GroupVoiceState::Playing);
      return;
    case kSoundDone:
      // Taken from any state, so a requested stop or halt ends here once the sound is done. The
      // report is skipped on repeat updates, which would otherwise count the voice again.
      EnterState(voice, GroupVoiceState::Finished);
      if (old != Code(GroupVoiceState::Finished)) Report(voice, old, GroupVoiceState::Finished);
      return;
    case kSoundSourceFault:
      EnterState(voice, GroupVoiceState::SoundFault);
      if (old != Code(GroupVoiceState::SoundFault)) Report(voice, old, GroupVoiceState::SoundFault);
      return;
    default: return;  // started, or a status no transition knows
  }
}

// Answers 0 after reporting a missing copy, so the caller has to test the result.
uint32_t DelayedCopy(uint32_t voice) {
  const uint32_t copy = Voice(voice).delayedCopy;
  if (copy == 0u) ReportEngineErrorWithValue(kReportError, kTextNoDelayedCopy.address(), voice);
  return copy;
}

}  // namespace

void UpdateGroupVoice(uint32_t voice) {
  RunTimedEvents(voice);
  const GroupVoice& v = Voice(voice);
  // The events ran first, so a sound created in this very update is seen here. It has not been
  // started yet, and an idle status from it would set the voice back to Idle before
  // StartGroupVoice runs.
  if (v.sound == 0u || v.state == Code(GroupVoiceState::DelayedSoundCreated)) return;
  // Memory sounds are updated from here; for other kinds only the status is read.
  if (Sound(voice).kind == kMemorySound) UpdateSampleSound(v.sound);
  FollowSoundStatus(voice);
}

// Needs a voice whose sample sound exists, as the address is passed on unchecked. Covers both the
// immediate start from Idle and the delayed one from DelayedSoundCreated.
void StartGroupVoice(uint32_t voice) {
  StartSampleSound(Voice(voice).sound);
  Report(voice, EnterState(voice, GroupVoiceState::Starting), GroupVoiceState::Starting);
}

void RequestGroupVoiceStop(uint32_t voice) {
  EnterInnerBracket(voice);
  StopSampleSound(Voice(voice).sound);
  // The old state is taken inside the bracket, in one piece with the stop, and kept for the report
  // that follows outside it.
  const uint32_t old = EnterState(voice, GroupVoiceState::StopRequested);
  LeaveInnerBracket(voice);
  Report(voice, old, GroupVoiceState::StopRequested);
}

void RequestGroupVoiceHalt(uint32_t voice) {
  EnterInnerBracket(voice);
  HaltSampleSound(Voice(voice).sound);
  const uint32_t old = EnterState(voice, GroupVoiceState::HaltRequested);
  LeaveInnerBracket(voice);
  Report(voice, old, GroupVoiceState::HaltRequested);
}

// Halts the sound's reader as well and takes no bracket itself, unlike RequestGroupVoiceHalt.
void HaltGroupVoiceSound(uint32_t voice) {
  HaltSampleSoundAndReader(Voice(voice).sound);
  Report(voice, EnterState(voice, GroupVoiceState::HaltRequested), GroupVoiceState::HaltRequested);
}

void SetGroupVoiceSoundMode(uint32_t voice, uint32_t loopWord) {
  EnterInnerBracket(voice);
  SetSampleSoundLoop(Voice(voice).sound, loopWord);
  LeaveInnerBracket(voice);
}

// The three tests must hold together, with -1 skipping one: (7, -1, 3) matches a voice with
// firstId 7 and thirdId 3, whatever its secondId. fourthId is left to MatchGroupVoiceKey.
uint32_t MatchGroupVoiceIds(uint32_t voice, int32_t first, int32_t second, int32_t third) {
  const GroupVoice& v = Voice(voice);
  if (first != kAnyId && static_cast<uint32_t>(first) != v.firstId) return 0;
  if (second != kAnyId && static_cast<uint32_t>(second) != v.secondId) return 0;
  return third == kAnyId || static_cast<uint32_t>(third) == v.thirdId ? 1u : 0u;
}

uint32_t MatchGroupVoiceKey(uint32_t voice, int32_t key) {
  return key == kAnyId || static_cast<uint32_t>(key) == Voice(voice).fourthId ? 1u : 0u;
}

// Only the low 8 bits are kept. Without a copy the error is reported and nothing changes.
void SetDelayedParamFlag(uint32_t voice, uint32_t byte) {
  const uint32_t copy = DelayedCopy(voice);
  if (copy != 0u) GuestRecord<CurveTarget>(copy)->loop = static_cast<uint8_t>(byte);
}

uint32_t GetGroupVoiceFirstId(uint32_t voice) { return Voice(voice).firstId; }
// Gives the address of the buffer inside the voice, so it is valid only as long as the voice is.
uint32_t GetGroupVoiceName(uint32_t voice) { return voice + offsetof(GroupVoice, name); }
int32_t GetGroupVoiceIntParam(uint32_t voice) { return GetSampleSoundLevel(Voice(voice).sound); }
uint32_t GetGroupVoiceSoundWord(uint32_t voice) { return Sound(voice).bankWord; }
float GetGroupVoiceSoundFloat(uint32_t voice) { return Sound(voice).setupFloat; }
float QueryGroupVoiceReader(uint32_t voice) { return GetSampleSoundReaderTime(Voice(voice).sound); }
uint32_t GetGroupVoiceStateWord80(uint32_t voice) { return GetSampleSoundVoiceWord80(Voice(voice).sound); }

// The sound must exist, but it may have no pool voice, in which case the answer is 0.
uint32_t GetGroupVoiceStateWord100(uint32_t voice) {
  const uint32_t poolVoice = Sound(voice).voice;
  if (poolVoice == 0u) return 0;
  return GuestRecord<VoiceStateRecord>(GuestRecord<PoolVoice>(poolVoice)->element.stateRecord)->loopPosition;
}

uint32_t CallBankSlotEleven(uint32_t voice) {
  const uint32_t bank = Voice(voice).bank;
  return bank != 0u ? CallVirtual<uint32_t>(bank, kBankSlotEleven) : 0u;
}

std::span<const GuestFunctionDef> GroupVoiceUpdateGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(UpdateGroupVoice),          GUEST_FUNCTION(StartGroupVoice),
      GUEST_FUNCTION(RequestGroupVoiceStop),     GUEST_FUNCTION(RequestGroupVoiceHalt),
      GUEST_FUNCTION(HaltGroupVoiceSound),       GUEST_FUNCTION(SetGroupVoiceSoundMode),
      GUEST_FUNCTION(MatchGroupVoiceIds),        GUEST_FUNCTION(MatchGroupVoiceKey),
      GUEST_FUNCTION(SetDelayedParamFlag),       GUEST_FUNCTION(GetGroupVoiceFirstId),
      GUEST_FUNCTION(GetGroupVoiceName),         GUEST_FUNCTION(GetGroupVoiceIntParam),
      GUEST_FUNCTION(GetGroupVoiceSoundWord),    GUEST_FUNCTION(GetGroupVoiceSoundFloat),
      GUEST_FUNCTION(QueryGroupVoiceReader),     GUEST_FUNCTION(GetGroupVoiceStateWord80),
      GUEST_FUNCTION(GetGroupVoiceStateWord100), GUEST_FUNCTION(CallBankSlotEleven),
  };
  return functions;
}

}  // namespace korvend::soundengine
