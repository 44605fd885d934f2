/*
 * Carries a group's voices from creation through the pending and active lists to disposal.
 * StartSoundInGroup asks the instance limit first, then creates a voice and files it by its state;
 * UpdateVoiceGroup advances both lists, moves delayed voices over when their sound exists and
 * disposes of ended ones. A voice's node sits in one list at a time. StartSoundInGroup enters the
 * brackets itself, while UpdateVoiceGroup and DestroyVoiceGroup enter none and rely on the caller
 * to keep other threads out.
 */
#include "soundengine/groups/voice_group.h"

#include "generated/default/guest_class.h"
#include "generated/default/guest_pointer.h"
#include "soundengine/core/allocator.h"
#include "soundengine/core/engine_core.h"
#include "soundengine/core/engine_report.h"
#include "soundengine/groups/callback_records.h"
#include "soundengine/groups/curve_target.h"
#include "soundengine/groups/group_voice.h"
#include "soundengine/groups/group_voice_update.h"
#include "soundengine/groups/instance_limit.h"
#include "soundengine/groups/sound_owners.h"
#include "soundengine/groups/voice_group_constants.h"
#include "soundengine/objects/sound_instance.h"
#include "soundengine/sample/sample_sound.h"

#include <cstddef>

namespace korvend::soundengine {
namespace {

constexpr uint32_t kVoiceGroupAlignment = 4;
constexpr uint32_t kVoiceNodeOffset = offsetof(GroupVoice, node);

VoiceGroup& Group(uint32_t group) { return *GuestRecord<VoiceGroup>(group); }
uint32_t VoiceContext(uint32_t group) { return GuestRecord<SoundContext>(Group(group).owner)->voiceContext; }
uint32_t ActiveList(uint32_t group) { return group + kVoiceGroupActiveList; }
uint32_t PendingList(uint32_t group) { return group + kVoiceGroupPendingList; }
uint32_t NextNode(uint32_t node) { return GuestRecord<EngineListNode>(node)->next; }
GroupVoiceState StateOf(uint32_t voice) { return static_cast<GroupVoiceState>(GetWordAtThirtyTwo(voice)); }

void Dispose(uint32_t list, uint32_t voice) {
  // The node is part of the voice, so it leaves the list while the voice still exists.
  UnlinkListNode(list, voice + kVoiceNodeOffset);
  CallVirtual<void>(voice, kGroupVoiceSlotDisposal);
}

// The voice is started before it is listed; the callers run inside both brackets, so no other
// thread's walk comes in between.
void StartAndActivate(uint32_t group, uint32_t voice) {
  StartGroupVoice(voice);
  PushListFront(ActiveList(group), voice + kVoiceNodeOffset);
}

uint32_t CreateVoiceFor(uint32_t group, uint32_t curveTarget, uint32_t callerId) {
  // The instance id and binding serial are the same two values that the Context rule of
  // MatchesVoice reads, so the two places must change together.
  const uint32_t manager = GuestRecord<CurveTarget>(curveTarget)->manager;
  return CreateGroupVoice(Group(group).owner, *kVoiceGroupVoiceTag, curveTarget, GetInstanceId(manager),
                          GetInstanceBindingSerial(manager), callerId, GuestRecord<SoundInstance>(manager)->startSerial);
}

void UpdateActiveVoices(uint32_t group) {
  for (uint32_t node = Group(group).active.head; node != 0u;) {
    // Read before the update, because Dispose unlinks the node and may end its memory.
    const uint32_t next = NextNode(node);
    const uint32_t voice = node - kVoiceNodeOffset;
    UpdateGroupVoice(voice);
    const GroupVoiceState state = StateOf(voice);
    if (state == GroupVoiceState::Idle || state == GroupVoiceState::Finished) Dispose(ActiveList(group), voice);
    node = next;
  }
}

void UpdatePendingVoices(uint32_t group) {
  for (uint32_t node = Group(group).pending.head; node != 0u;) {
    const uint32_t next = NextNode(node);
    const uint32_t voice = node - kVoiceNodeOffset;
    UpdateGroupVoice(voice);
    switch (StateOf(voice)) {
      case GroupVoiceState::Idle: Dispose(PendingList(group), voice); break;
      case GroupVoiceState::DelayedSoundCreated:
        // A node has a single pair of links, so it must leave the pending list before
        // StartAndActivate pushes it onto the active one; next is already saved for the rest of
        // this walk.
        UnlinkListNode(PendingList(group), node);
        StartAndActivate(group, voice);
        break;
      default: break;
    }
    node = next;
  }
}

}  // namespace

uint32_t CreateVoiceGroup(uint32_t owner) {
  const uint32_t allocator = GuestRecord<SoundContext>(owner)->allocator;
  const uint32_t group = AllocZeroedFromAllocator(sizeof(VoiceGroup), allocator, kTagVoiceGroup.address(),
                                                  kVoiceGroupAlignment);
  if (group == 0u) {
    ReportEngineErrorByCode(kReportError, kTextVoiceGroupNoMemory.address(), kEngineErrorMemory);
    return 0;
  }
  VoiceGroup& g = Group(group);
  g.owner = owner;
  // ReportLimitEvent reads through this address without testing it, so the field gets the null
  // record instead of 0. The zeroed block already stands for two empty lists and the asynchronous
  // steal mode.
  g.eventCallback = GetNullCallbackRecord();
  return group;
}

// Pending voices have no started sound: they are destroyed with their
// delayed copies and events rather than left behind.
void DestroyVoiceGroup(uint32_t group) {
  for (uint32_t node = Group(group).active.head; node != 0u;) {
    const uint32_t next = NextNode(node);
    Dispose(ActiveList(group), node - kVoiceNodeOffset);
    node = next;
  }
  for (uint32_t node = Group(group).pending.head; node != 0u;) {
    const uint32_t next = NextNode(node);
    UnlinkListNode(PendingList(group), node);
    DestroyGroupVoice(node - kVoiceNodeOffset);
    node = next;
  }
  // Freed last, because both loops unlink through the group, and with the size it was allocated
  // with.
  FreeTaggedBlock(group, sizeof(VoiceGroup));
}

uint32_t StartSoundInGroup(uint32_t group, uint32_t curveTarget, uint32_t callerId) {
  // Done before the brackets are entered because a synchronous steal sleeps until the victim has
  // ended, and the update pass needs the brackets meanwhile.
  if (EnforceInstanceLimit(group, curveTarget) == 0u) return 0;
  EnterGroupBrackets(group);
  const uint32_t voice = CreateVoiceFor(group, curveTarget, callerId);
  if (voice != 0u) {
    if (StateOf(voice) == GroupVoiceState::Delayed) {
      PushListFront(PendingList(group), voice + kVoiceNodeOffset);
    } else {
      StartAndActivate(group, voice);
    }
  }
  LeaveGroupBrackets(group);
  return voice != 0u ? 1u : 0u;
}

// Voices moved to the active list by the pending walk are first updated by
// the next pass.
void UpdateVoiceGroup(uint32_t group) {
  UpdateActiveVoices(group);
  UpdatePendingVoices(group);
}

void EnterGroupOuterBracket(uint32_t group) { CallVirtual<void>(VoiceContext(group), kEngineCoreSlotEnterFirst); }
void LeaveGroupOuterBracket(uint32_t group) { CallVirtual<void>(VoiceContext(group), kEngineCoreSlotLeaveFirst); }

void EnterGroupBrackets(uint32_t group) {
  // Two threads taking the brackets in opposite orders could each wait for the other, so the outer
  // one comes first.
  EnterGroupOuterBracket(group);
  CallVirtual<void>(VoiceContext(group), kEngineCoreSlotEnterSecond);
}

void LeaveGroupBrackets(uint32_t group) {
  CallVirtual<void>(VoiceContext(group), kEngineCoreSlotLeaveSecond);
  LeaveGroupOuterBracket(group);
}

std::span<const GuestFunctionDef> VoiceGroupGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(CreateVoiceGroup),
      GUEST_FUNCTION(DestroyVoiceGroup),
      GUEST_FUNCTION(StartSoundInGroup),
      GUEST_FUNCTION(UpdateVoiceGroup),
  };
  return functions;
}

}  // namespace korvend::soundengine
