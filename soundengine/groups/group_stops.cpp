/*
 * Halts, stops or changes all voices of a group that fit a VoiceMatch. Most entry points hand
 * WalkGroup one action for active voices and one for pending voices, and return once the requests
 * are made. The two waiting entry points instead use HaltAndWait, which takes matching active
 * voices off the list one at a time and blocks until each has ended. In both halting and stopping,
 * pending voices are destroyed at once, while active ones go through a request or a wait.
 */
#include "soundengine/groups/group_stops.h"

#include "generated/default/guest_class.h"
#include "generated/default/guest_pointer.h"
#include "soundengine/core/engine_core.h"
#include "soundengine/core/engine_thread.h"
#include "soundengine/core/update_worker.h"
#include "soundengine/groups/group_voice.h"
#include "soundengine/groups/group_voice_update.h"
#include "soundengine/groups/group_walk.h"
#include "soundengine/groups/instance_limit.h"
#include "soundengine/groups/sound_owners.h"
#include "soundengine/groups/voice_group.h"
#include "soundengine/groups/voice_wait_log.h"

namespace korvend::soundengine {
namespace {

constexpr uint32_t kHaltRetryMilliseconds = 1;

using VoiceAction = void (*)(uint32_t group, uint32_t voice, const VoiceMatch& match);

// Only places the request: the voice stays on the active list and is not destroyed by this walk.
void HaltActive(uint32_t, uint32_t voice, const VoiceMatch&) { RequestGroupVoiceHalt(voice); }
void StopActive(uint32_t, uint32_t voice, const VoiceMatch&) { RequestGroupVoiceStop(voice); }

void DestroyPending(uint32_t group, uint32_t voice, const VoiceMatch&) {
  // The node lies inside the voice, so it has to leave the list before the voice is destroyed.
  // Otherwise its neighbours would keep links into a destroyed voice.
  UnlinkListNode(group + kVoiceGroupPendingList, voice + kGroupVoiceNodeOffset);
  DestroyGroupVoice(voice);
}

// The second bracket is entered here, inside the outer one that WalkGroup already holds, and only
// around the push for this one voice. The order is outer first, then second.
void ApplyToActive(uint32_t group, uint32_t voice, const VoiceMatch& match) {
  const uint32_t context = GroupVoiceContext(group);
  CallVirtual<void>(context, kEngineCoreSlotEnterSecond);
  CallVirtual<void>(voice, kGroupVoiceSlotPushParams, match.curveTarget);
  CallVirtual<void>(context, kEngineCoreSlotLeaveSecond);
}

// A pending voice gets the record through its own slot for delayed parameters, and no second
// bracket is taken for it.
void ApplyToPending(uint32_t, uint32_t voice, const VoiceMatch& match) {
  CallVirtual<void>(voice, kGroupVoiceSlotStoreDelayed, match.curveTarget);
}

void SetActiveMode(uint32_t, uint32_t voice, const VoiceMatch& match) { SetGroupVoiceSoundMode(voice, match.value); }
void SetPendingMode(uint32_t, uint32_t voice, const VoiceMatch& match) { SetDelayedParamFlag(voice, match.value); }

void ActOnList(uint32_t group, uint32_t list, const VoiceMatch& match, VoiceAction action) {
  for (uint32_t node = GuestRecord<EngineList>(list)->head; node != 0u;) {
    // Read before the action runs, because DestroyPending unlinks and destroys the voice that
    // contains this node.
    const uint32_t next = GuestRecord<EngineListNode>(node)->next;
    const uint32_t voice = node - kGroupVoiceNodeOffset;
    if (MatchesVoice(voice, match)) action(group, voice, match);
    node = next;
  }
}

// The common walk: the active list, then the pending list, inside the
// outer bracket.
void WalkGroup(uint32_t group, const VoiceMatch& match, VoiceAction onActive, VoiceAction onPending) {
  EnterGroupOuterBracket(group);
  ActOnList(group, group + kVoiceGroupActiveList, match, onActive);
  ActOnList(group, group + kVoiceGroupPendingList, match, onPending);
  LeaveGroupOuterBracket(group);
}

// The voice is off every list: only this wait touches it. Each try runs
// inside both brackets; between tries the update worker is woken.
void WaitForVoiceEnd(uint32_t group, uint32_t voice) {
  const uint32_t worker = GuestRecord<EngineCore>(GroupVoiceContext(group))->updateWorker;
  VoiceWaitLog log = StartVoiceWaitLog();
  for (;;) {
    EnterGroupBrackets(group);
    const uint32_t ended = HaltOrReleaseVoice(group, voice);
    // Both brackets are left before the sleep. Holding them would keep the update pass out for as
    // long as the wait lasts.
    LeaveGroupBrackets(group);
    // Any answer other than 1 means another try. There is no time limit, so the caller blocks
    // until the voice has ended.
    if (ended == 1u) return;
    LogVoiceWaitIfDue(log, voice);
    WakeEngineUpdateWorker(worker);
    SleepForMilliseconds(kHaltRetryMilliseconds);
  }
}

// The walk starts again from the first node after every wait: the list may
// have changed while the brackets were left.
void HaltAndWait(uint32_t group, const VoiceMatch& match) {
  for (;;) {
    EnterGroupBrackets(group);
    const uint32_t voice = FirstMatchingVoice(group + kVoiceGroupActiveList, match);
    // Leaves the loop with both brackets still held. The pending voices are then destroyed under
    // the same brackets as the search that found no active match, so the update pass cannot run
    // between the two steps. The last leave of the function pairs with this round's enter.
    if (voice == 0u) break;
    // Once unlinked, the voice cannot be found by the next search, so each round deals with a
    // different one. Two matching voices take three searches, the last of which finds nothing.
    UnlinkListNode(group + kVoiceGroupActiveList, voice + kGroupVoiceNodeOffset);
    LeaveGroupBrackets(group);
    WaitForVoiceEnd(group, voice);
  }
  ActOnList(group, group + kVoiceGroupPendingList, match, &DestroyPending);
  LeaveGroupBrackets(group);
}

VoiceMatch FirstIdMatch(int32_t id) { return IdsMatch(id, kAnyVoiceId, kAnyVoiceId); }

}  // namespace

void ProcessChildLists(uint32_t group, uint32_t mode, int32_t id) {
  // The mode decides whether id is compared as a first id or as a key. Any other mode leaves the
  // group untouched.
  switch (mode) {
    case kChildListsByFirstId: return WalkGroup(group, FirstIdMatch(id), &HaltActive, &DestroyPending);
    case kChildListsByKey: return WalkGroup(group, KeyMatch(id), &HaltActive, &DestroyPending);
    default: return;
  }
}

void HaltContextVoices(uint32_t group, uint32_t curveTarget, int32_t callerId) {
  WalkGroup(group, ContextMatch(curveTarget, callerId), &HaltActive, &DestroyPending);
}

void StopContextVoices(uint32_t group, uint32_t curveTarget, int32_t callerId) {
  // Differs from HaltContextVoices only in the request made to active voices; pending ones are
  // destroyed in the same way.
  WalkGroup(group, ContextMatch(curveTarget, callerId), &StopActive, &DestroyPending);
}

void StopVoicesById(uint32_t group, int32_t id) { WalkGroup(group, FirstIdMatch(id), &StopActive, &DestroyPending); }

// On return the matching voices found on the active list have ended and the matching pending ones
// are gone. A voice added after the brackets are left is not covered.
void HaltSoundVoicesAndWait(uint32_t group, uint32_t dataRecord) { HaltAndWait(group, DataRecordMatch(dataRecord)); }

void HaltVoicesByIdAndWait(uint32_t group, int32_t id) { HaltAndWait(group, FirstIdMatch(id)); }

void ApplySoundToContextVoices(uint32_t group, uint32_t curveTarget, int32_t callerId) {
  // curveTarget has two uses here: it selects the voices through the match, and the actions read
  // it back from the match as the record to push or store.
  WalkGroup(group, ContextMatch(curveTarget, callerId), &ApplyToActive, &ApplyToPending);
}

void SetContextVoicesSoundMode(uint32_t group, int32_t first, int32_t second, int32_t third, uint32_t value) {
  VoiceMatch match = IdsMatch(first, second, third);
  // An action receives nothing but the group, the voice and the match, so the new mode travels in
  // the match and has to be set before the walk.
  match.value = value;
  WalkGroup(group, match, &SetActiveMode, &SetPendingMode);
}

std::span<const GuestFunctionDef> GroupStopGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(ProcessChildLists),         GUEST_FUNCTION(HaltContextVoices),
      GUEST_FUNCTION(StopContextVoices),         GUEST_FUNCTION(StopVoicesById),
      GUEST_FUNCTION(HaltSoundVoicesAndWait),    GUEST_FUNCTION(HaltVoicesByIdAndWait),
      GUEST_FUNCTION(ApplySoundToContextVoices), GUEST_FUNCTION(SetContextVoicesSoundMode),
  };
  return functions;
}

}  // namespace korvend::soundengine
