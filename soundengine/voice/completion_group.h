#pragma once
// Completion groups: reference-counted engine objects that gather member
// objects (the engine's voices) in two lists, the members added directly
// and those inherited from a source group, and tell when all of them are
// done. Each membership is recorded on the member's own group list too and
// counts as one reference on the group. Slot 0 is the deleting destructor.

#include "generated/default/be.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"
#include "soundengine/core/payload_list.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

// The member words a group reads: an inherited member is done when its
// activity word is 0, a direct member when its state word is 3; the
// member's own list of the groups it belongs to follows.
inline constexpr uint32_t kMemberActivityOffset = 68;
inline constexpr uint32_t kMemberStateOffset = 80;
inline constexpr uint32_t kMemberGroupListOffset = 92;
inline constexpr uint32_t kMemberStateDone = 3;
inline constexpr int32_t kGroupListKind = 2;

struct CompletionGroup {
  be_u32 table;
  be_i32 refCount;
  be_u32 key;
  uint8_t started;
  uint8_t finished;
  uint8_t pad[2];
  PayloadList inherited;
  PayloadList members;
};
KORVEND_RECORD_SIZE(CompletionGroup, 56);
KORVEND_FIELD_AT(CompletionGroup, inherited, 16);
KORVEND_FIELD_AT(CompletionGroup, members, 36);

// refCount 1, not started, both lists empty; 0 after a report (-3).
uint32_t CreateCompletionGroup(uint32_t owner, uint32_t key);
// A group inheriting the source's members, or 0 (nothing left joined).
uint32_t CreateCompletionGroupFrom(uint32_t owner, uint32_t key, uint32_t source);
// 1, or 0 with every membership it made taken back.
uint32_t CopyGroupMembers(uint32_t group, uint32_t source);
uint32_t AddGroupMember(uint32_t group, uint32_t member);
// Every node of the member, inherited first; one reference each.
void RemoveGroupMember(uint32_t group, uint32_t member);
// One reference less; at 0 or below the lists are emptied and the group
// deleted.
void ReleaseSharedObject(uint32_t group);
void DrainGroupLists(uint32_t group);
uint32_t DeleteCompletionGroup(uint32_t group, uint32_t flags);
void StartGroup(uint32_t group);
uint32_t IsGroupFinished(uint32_t group);
// For a started group not yet finished: finished once every member's state
// word is 3 and every inherited member's activity word 0.
void UpdateGroupFinished(uint32_t group);
uint32_t IsGroupDone(uint32_t group);

// The member's side: its group list gains or loses the group.
uint32_t JoinMemberGroup(uint32_t member, uint32_t group);
void LeaveMemberGroup(uint32_t member, uint32_t group);

uint32_t CompletionGroupTable();

std::span<const GuestFunctionDef> CompletionGroupGuestFunctions();
std::span<GuestGlobalBase* const> CompletionGroupGuestGlobals();

}  // namespace korvend::soundengine
