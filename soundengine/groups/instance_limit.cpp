/*
 * Limits how many live voices of one name a group has. EnforceInstanceLimit counts the instances
 * and picks the weakest in one walk, decides by level whether the new sound may replace it,
 * reports the decision, then halts the victim or refuses the sound. In synchronous steal mode the
 * victim leaves the active list and HaltAndWait polls it with HaltOrReleaseVoice until it is
 * disposed of. That wait sleeps, so callers must not hold the voice context's brackets.
 */
#include "soundengine/groups/instance_limit.h"

#include "generated/default/guest_class.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"
#include "soundengine/core/engine_core.h"
#include "soundengine/core/engine_thread.h"
#include "soundengine/core/update_worker.h"
#include "soundengine/groups/callback_records.h"
#include "soundengine/groups/curve_target.h"
#include "soundengine/groups/group_voice.h"
#include "soundengine/groups/group_voice_update.h"
#include "soundengine/groups/sound_owners.h"
#include "soundengine/groups/voice_group.h"
#include "soundengine/groups/voice_group_constants.h"
#include "soundengine/groups/voice_wait_log.h"
#include "soundengine/sample/sample_sound.h"

#include <cstddef>
#include <cstring>

namespace korvend::soundengine {
namespace {

constexpr uint32_t kVoiceNodeOffset = offsetof(GroupVoice, node);
constexpr uint32_t kBankSoundWordOffset = 24;
constexpr uint32_t kStealRetryMilliseconds = 1;

VoiceGroup& Group(uint32_t group) { return *GuestRecord<VoiceGroup>(group); }
CurveTarget& Target(uint32_t curveTarget) { return *GuestRecord<CurveTarget>(curveTarget); }

bool IsUnnamed(uint32_t name) {
  // The address is tested first because strcmp would read through a 0.
  return name == 0u || std::strcmp(GuestRecord<const char>(name), kTextUnnamedSound->data()) == 0;
}

// Equal up to and with the terminator, looking no further than a voice's
// copy of a name holds.
bool SameName(uint32_t voice, const char* name) {
  const char* held = GuestRecord<const char>(GetGroupVoiceName(voice));
  for (uint32_t at = 0; at < kGroupVoiceNameCapacity; ++at) {
    if (held[at] != name[at]) return false;
    if (held[at] == '\0') return true;
  }
  return false;
}

bool IsLive(uint32_t group, uint32_t voice) {
  const auto state = static_cast<GroupVoiceState>(GetWordAtThirtyTwo(voice));
  switch (state) {
    case GroupVoiceState::Starting:
    case GroupVoiceState::Playing:
    case GroupVoiceState::StopRequested: return true;
    // In other steal modes a voice asked to halt has already given way; counting it would let the
    // next start take a second voice for the same place.
    case GroupVoiceState::HaltRequested: return Group(group).stealMode == kStealModeSynchronous;
    default: return false;
  }
}

// Oldest first, from the active list's last node: an equal level keeps the
// older voice. Answers 0 without counting for an unnamed sound.
uint32_t WeakestInstance(uint32_t group, uint32_t curveTarget, uint32_t& count) {
  const uint32_t name = Target(curveTarget).name;
  if (IsUnnamed(name)) return 0;
  const char* text = GuestRecord<const char>(name);
  count = 0;
  uint32_t best = 0;
  int32_t bestLevel = 0;
  for (uint32_t node = Group(group).active.tail; node != 0u;) {
    const uint32_t previous = GuestRecord<EngineListNode>(node)->prev;
    const uint32_t voice = node - kVoiceNodeOffset;
    if (SameName(voice, text) && IsLive(group, voice)) {
      ++count;
      const int32_t level = GetGroupVoiceIntParam(voice);
      // Levels 5, 3, 3 from oldest to newest give the middle voice: 3 < 5 replaces the first, 3 <
      // 3 does not replace the second. The test for 0 admits the first instance whatever its
      // level, as the initial bestLevel is no voice's level.
      if (best == 0u || level < bestLevel) {
        best = voice;
        bestLevel = level;
      }
    }
    node = previous;
  }
  return best;
}

int32_t NewSoundLevel(const CurveTarget& t) {
  // Added as unsigned so that an overflowing sum wraps instead of being undefined.
  return static_cast<int32_t>(static_cast<uint32_t>(int32_t{t.levelA}) + static_cast<uint32_t>(int32_t{t.levelB}));
}

bool MayTakeOver(const CurveTarget& t, uint32_t victim) {
  const int32_t fresh = NewSoundLevel(t);
  const int32_t held = GetGroupVoiceIntParam(victim);
  // With levelA 3 and levelB 4 the new sound has level 7: it replaces a 6, gives way to an 8, and
  // replaces a 7 only when tieRule is 0.
  return fresh > held || (fresh == held && t.tieRule == 0u);
}

// Called inside the outer bracket and before the victim is halted or unlinked, so the callback
// must not wait for work on another thread that needs that bracket.
void ReportLimitEvent(uint32_t group, uint32_t curveTarget, uint32_t victim, bool steal) {
  const uint32_t record = Group(group).eventCallback;
  if (GuestRecord<CallbackRecord>(record)->function == 0u) return;
  const uint32_t newSound = *GuestRecord<be_u32>(Target(curveTarget).ownerNode + kBankSoundWordOffset);
  GuestStackScratch scratch(sizeof(VoiceLimitEvent));
  VoiceLimitEvent& event = *scratch.as<VoiceLimitEvent>();
  event.kind = kVoiceLimitEventKind;
  event.newSound = newSound;
  event.yielding = steal ? GetGroupVoiceSoundWord(victim) : newSound;
  InvokeCallbackRecord(record, scratch.address());
}

// The victim is already off the active list: only this wait touches it.
void HaltAndWait(uint32_t group, uint32_t victim) {
  const uint32_t context = GuestRecord<SoundContext>(Group(group).owner)->voiceContext;
  const uint32_t worker = GuestRecord<EngineCore>(context)->updateWorker;
  VoiceWaitLog log = StartVoiceWaitLog();
  for (;;) {
    // Both brackets are held for one attempt and left before the sleep, so that the update pass
    // can run between attempts.
    EnterGroupBrackets(group);
    const uint32_t released = HaltOrReleaseVoice(group, victim);
    LeaveGroupBrackets(group);
    if (released == 1u) return;
    LogVoiceWaitIfDue(log, victim);
    WakeEngineUpdateWorker(worker);
    SleepForMilliseconds(kStealRetryMilliseconds);
  }
}

}  // namespace

uint32_t FindWeakestInstance(uint32_t group, uint32_t curveTarget, uint32_t count) {
  uint32_t counted = *GuestRecord<be_u32>(count);
  const uint32_t weakest = WeakestInstance(group, curveTarget, counted);
  *GuestRecord<be_u32>(count) = counted;
  return weakest;
}

// The walk, the decision and the victim's halt or removal hold the voice
// context's outer bracket, so the update pass cannot dispose of voices
// under them.
uint32_t EnforceInstanceLimit(uint32_t group, uint32_t curveTarget) {
  const CurveTarget& t = Target(curveTarget);
  EnterGroupOuterBracket(group);
  uint32_t count = 0;
  const uint32_t victim = WeakestInstance(group, curveTarget, count);
  // A limit of 0 acts like 1: with no instance there is no victim and the sound starts; with one
  // instance 1 < 0 fails just as 1 < 1 does.
  if (victim == 0u || count < t.instanceLimit) {
    LeaveGroupOuterBracket(group);
    return 1;
  }
  const bool steal = MayTakeOver(t, victim);
  ReportLimitEvent(group, curveTarget, victim, steal);
  if (!steal) {
    LeaveGroupOuterBracket(group);
    return 0;
  }
  if (Group(group).stealMode != kStealModeSynchronous) {
    // The victim stays on the active list here; UpdateActiveVoices disposes of it once it is Idle
    // or Finished.
    RequestGroupVoiceHalt(victim);
    LeaveGroupOuterBracket(group);
    return 1;
  }
  // Unlinked before the bracket is left, or the update pass could dispose of the voice while
  // HaltAndWait still uses its address.
  UnlinkListNode(group + kVoiceGroupActiveList, victim + kVoiceNodeOffset);
  LeaveGroupOuterBracket(group);
  HaltAndWait(group, victim);
  return 1;
}

uint32_t HaltOrReleaseVoice(uint32_t /*group*/, uint32_t voice) {
  const auto state = static_cast<GroupVoiceState>(GetWordAtThirtyTwo(voice));
  if (state != GroupVoiceState::Idle && state != GroupVoiceState::Finished) {
    HaltGroupVoiceSound(voice);
    // The update pass no longer reaches a voice that is off the lists, so this call is what
    // advances it toward its end.
    UpdateGroupVoice(voice);
    return 0;
  }
  CallVirtual<void>(voice, kGroupVoiceSlotDisposal);
  return 1;
}

std::span<const GuestFunctionDef> InstanceLimitGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(FindWeakestInstance),
      GUEST_FUNCTION(EnforceInstanceLimit),
      GUEST_FUNCTION(HaltOrReleaseVoice),
  };
  return functions;
}

}  // namespace korvend::soundengine
