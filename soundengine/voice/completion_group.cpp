/*
 * Keeps groups of members whose ends are watched together. A membership has two sides, a node in
 * one of the group's lists and a node in the member's own group list, and the functions here edit
 * them separately or as a pair. The group's side also holds a reference, so list edits and
 * refCount must move together. A group is started once, is polled for being finished, and is
 * deleted when ReleaseSharedObject takes its last reference.
 */
#include "soundengine/voice/completion_group.h"

#include "generated/default/guest_class.h"
#include "generated/default/guest_thread.h"
#include "soundengine/core/allocator.h"
#include "soundengine/core/engine_report.h"
#include "soundengine/voice/stream_voice_constants.h"

namespace korvend::soundengine {
namespace {

constexpr uint32_t kGroupAlignment = 4;

GuestClassTable<1> kCompletionGroupTable{"kCompletionGroupTable", {GuestSlot<&DeleteCompletionGroup>()}};

CompletionGroup& Group(uint32_t group) { return *GuestRecord<CompletionGroup>(group); }
uint32_t Inherited(uint32_t group) { return group + static_cast<uint32_t>(offsetof(CompletionGroup, inherited)); }
uint32_t Members(uint32_t group) { return group + static_cast<uint32_t>(offsetof(CompletionGroup, members)); }
uint32_t MemberWord(uint32_t member, uint32_t offset) { return *GuestRecord<be_u32>(member + offset); }

// Appends the word `value` to the list.
uint32_t AppendWord(uint32_t list, uint32_t value) {
  GuestStackScratch word(4);
  *GuestRecord<be_u32>(word.address()) = value;
  return AppendPayload(list, word.address());
}

void EmptyList(PayloadList& list, uint32_t owner) {
  list = PayloadList{};
  list.allocator = owner;
  list.kind = kGroupListKind;
}

// Applies `visit` to each member of the list; stops at the first false.
template <typename Visit>
bool EveryMember(uint32_t list, Visit visit) {
  // The next pointer is read after the visit, so a visit must not remove the node it stands on
  // from this list. An empty list counts as true.
  for (uint32_t node = GuestRecord<PayloadList>(list)->first; node != 0u;
       node = GuestRecord<PayloadNode>(node)->next) {
    if (!visit(uint32_t{GuestRecord<PayloadNode>(node)->payload})) return false;
  }
  return true;
}

void DrainList(uint32_t list) {
  GuestStackScratch next(4);
  uint32_t node = GuestRecord<PayloadList>(list)->first;
  while (node != 0u) {
    // The removal writes the successor to next, so the removed node is not read again.
    RemovePayloadNode(next.address(), list, node);
    node = *GuestRecord<be_u32>(next.address());
  }
}

}  // namespace

uint32_t CreateCompletionGroup(uint32_t owner, uint32_t key) {
  const uint32_t group = AllocTaggedBlock(sizeof(CompletionGroup), owner, kGroupListKind,
                                          kTagCompletionGroup.address(), kGroupAlignment);
  if (group == 0u) {
    ReportEngineErrorByCode(kReportError, kTextCompletionGroupNoMemory.address(), kEngineErrorMemory);
    return 0;
  }
  CompletionGroup& g = Group(group);
  g.table = kCompletionGroupTable.address();
  // This first reference belongs to the creator; memberships add theirs on top.
  g.refCount = 1;
  g.key = key;
  g.started = 0;
  g.finished = 0;
  g.pad[0] = g.pad[1] = 0;
  EmptyList(g.inherited, owner);
  EmptyList(g.members, owner);
  return group;
}

uint32_t CreateCompletionGroupFrom(uint32_t owner, uint32_t key, uint32_t source) {
  const uint32_t group = CreateCompletionGroup(owner, key);
  if (group == 0u) return 0;
  if (CopyGroupMembers(group, source) == 0u) {
    // The failed copy has already given back its references, so the count is 1 again and this
    // release deletes the group.
    ReleaseSharedObject(group);
    return 0;
  }
  return group;
}

uint32_t CopyGroupMembers(uint32_t group, uint32_t source) {
  // Only the source's direct members are copied, not those it inherited itself.
  const bool copied = EveryMember(Members(source), [group](uint32_t m) {
    // The member's side is joined first; the reference is counted only once both nodes exist.
    if (JoinMemberGroup(m, group) == 0u || AppendWord(Inherited(group), m) == 0u) return false;
    Group(group).refCount = Group(group).refCount + 1;
    return true;
  });
  if (copied) return 1;
  // Undoes the whole source list, also members the copy never reached: for those both calls find
  // nothing to remove. A member that joined but failed its append has no reference yet, and
  // RemoveGroupMember subtracts only for nodes it really removed.
  EveryMember(Members(source), [group](uint32_t m) {
    RemoveGroupMember(group, m);
    LeaveMemberGroup(m, group);
    return true;
  });
  return 0;
}

// Records the group's side only; the node in the member's own list comes from JoinMemberGroup.
uint32_t AddGroupMember(uint32_t group, uint32_t member) {
  if (AppendWord(Members(group), member) == 0u) return 0;
  Group(group).refCount = Group(group).refCount + 1;
  return 1;
}

void RemoveGroupMember(uint32_t group, uint32_t member) {
  const auto of = [member](uint32_t m) { return m == member; };
  const uint32_t removed = RemovePayloadsWhere(Inherited(group), of) + RemovePayloadsWhere(Members(group), of);
  // Subtracts without deleting, even at 0; deletion is left to ReleaseSharedObject.
  Group(group).refCount = Group(group).refCount - static_cast<int32_t>(removed);
}

void ReleaseSharedObject(uint32_t group) {
  Group(group).refCount = Group(group).refCount - 1;
  if (Group(group).refCount > 0) return;
  // The lists must be emptied before the delete, which frees only the group's own block. The
  // members' own group lists are not touched here.
  DrainGroupLists(group);
  CallVirtual<uint32_t>(group, 0, 1u);
}

void DrainGroupLists(uint32_t group) {
  DrainList(Inherited(group));
  DrainList(Members(group));
}

uint32_t DeleteCompletionGroup(uint32_t group, uint32_t flags) {
  Group(group).table = kCompletionGroupTable.address();
  if ((flags & 1u) != 0u) FreeTaggedBlock(group, sizeof(CompletionGroup));
  return group;
}

void StartGroup(uint32_t group) { Group(group).started = 1; }

uint32_t IsGroupFinished(uint32_t group) { return Group(group).finished; }

void UpdateGroupFinished(uint32_t group) {
  CompletionGroup& g = Group(group);
  // finished is a latch: once set, later changes of the members no longer alter it.
  if (g.started == 0u || g.finished == 1u) return;
  // With both lists empty the two checks hold, so a started group without members finishes at its
  // first update.
  if (!EveryMember(Members(group), [](uint32_t m) { return MemberWord(m, kMemberStateOffset) == kMemberStateDone; })) {
    return;
  }
  if (!EveryMember(Inherited(group), [](uint32_t m) { return MemberWord(m, kMemberActivityOffset) == 0u; })) return;
  g.finished = 1;
}

uint32_t IsGroupDone(uint32_t group) {
  const CompletionGroup& g = Group(group);
  // Differs from finished: here the members must have left both lists, whatever their state. A
  // finished group that still lists a member is not done.
  return g.started == 1u && g.inherited.count == 0u && g.members.count == 0u ? 1u : 0u;
}

uint32_t JoinMemberGroup(uint32_t member, uint32_t group) {
  return AppendWord(member + kMemberGroupListOffset, group) != 0u ? 1u : 0u;
}

void LeaveMemberGroup(uint32_t member, uint32_t group) {
  const uint32_t list = member + kMemberGroupListOffset;
  for (uint32_t node = GuestRecord<PayloadList>(list)->first; node != 0u;
       node = GuestRecord<PayloadNode>(node)->next) {
    if (GuestRecord<PayloadNode>(node)->payload != group) continue;
    // Starts from the member's list, so when the group is not on it neither side changes. The
    // group's side loses every node of the member, the member's list just this one.
    RemoveGroupMember(group, member);
    GuestStackScratch next(4);
    RemovePayloadNode(next.address(), list, node);
    // Returning here keeps the loop from reading the node just removed.
    return;
  }
}

uint32_t CompletionGroupTable() { return kCompletionGroupTable.address(); }

std::span<const GuestFunctionDef> CompletionGroupGuestFunctions() {
  static const GuestFunctionDef functions[] = {GUEST_FUNCTION(DeleteCompletionGroup)};
  return functions;
}

std::span<GuestGlobalBase* const> CompletionGroupGuestGlobals() {
  static GuestGlobalBase* const globals[] = {&kCompletionGroupTable};
  return globals;
}

}  // namespace korvend::soundengine
